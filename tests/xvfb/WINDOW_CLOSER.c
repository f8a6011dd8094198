/* mahjong-window-closer PID SECONDS: waits (at most SECONDS) for a mapped top-level X window of the
 * process PID (by its _NET_WM_PID) and asks it to close exactly as a window manager does when the
 * player clicks the close button: a WM_PROTOCOLS client message with WM_DELETE_WINDOW.
 * Exit code 0 sent, 1 no such window in time, 2 bad arguments or no display. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int window_pid(Display* display, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = NULL;
  int pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    if (type == XA_CARDINAL && format == 32 && count == 1) pid = (int)*(unsigned long*)data;
    XFree(data);
  }
  return pid;
}

/* The first mapped child of the root window that belongs to pid, or None. */
static Window find_window(Display* display, int pid) {
  Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Window root = DefaultRootWindow(display);
  Window parent = None;
  Window* children = NULL;
  unsigned int count = 0;
  Window found = None;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    XWindowAttributes attributes;
    if (window_pid(display, children[i], pidAtom) == pid && XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable) {
      found = children[i];
    }
  }
  if (children) XFree(children);
  return found;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: mahjong-window-closer PID SECONDS\n");
    return 2;
  }
  const int pid = atoi(argv[1]);
  const int seconds = atoi(argv[2]);
  Display* display = XOpenDisplay(NULL);
  if (!display || pid <= 0) return 2;
  const struct timespec step = {0, 100 * 1000 * 1000};
  for (int waited = 0; waited <= seconds * 10; ++waited) {
    const Window window = find_window(display, pid);
    if (window != None) {
      XEvent event = {0};
      event.xclient.type = ClientMessage;
      event.xclient.window = window;
      event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
      event.xclient.format = 32;
      event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
      event.xclient.data.l[1] = CurrentTime;
      XSendEvent(display, window, False, NoEventMask, &event);
      XFlush(display);
      XCloseDisplay(display);
      return 0;
    }
    nanosleep(&step, NULL);
  }
  XCloseDisplay(display);
  return 1;
}
