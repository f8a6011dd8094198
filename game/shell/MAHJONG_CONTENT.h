// Opening the game's content the way the game does it, shared by the game and its tools: the named
// repositories with the pack password in their fixed order, the window title from the game
// constants, the main repository and "data", and the language repository that "game.xml" names.
// Also the one report of missing essential content (a line on standard error and a message box
// with the localized warning). Main thread only, once the game service is initialised; nothing
// here throws, and missing repositories are simply not opened.
#pragma once

#include <string>

namespace QEL {
class QC_LOCALIZATION_MANAGER;
}

// The named content repositories, in the order they are opened.
extern const char* const CONTENT_REPOSITORIES[];
extern const int CONTENT_REPOSITORY_COUNT;

// Opens every named content repository with the pack password.
void LoadResFolder();
// Opens "data/localization/" and then the language folder or pack that its "game.xml" names
// (element "lang", attribute "value"); false when the document, the element or the language is
// missing.
bool InitLocalizationFolder();
// The whole opening sequence: LoadResFolder, the window title, the main repository, "data" and
// the language. False without the language (the game then ends with its exit code).
bool OpenGameContent();

// The "resources_warning" text of the table, or the built-in text when the table or key is missing.
std::string ResourcesWarningText(const QEL::QC_LOCALIZATION_MANAGER* table);
// Tells the player that an essential resource is missing: one line on standard error naming it and
// a message box with the warning text. The caller then ends the program with its exit code.
void ReportMissingContent(const char* resource, const QEL::QC_LOCALIZATION_MANAGER* table);
