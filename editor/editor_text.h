// The editor's own texts in one language at a time, Japanese or English.
//
// Every text the editor writes itself (menus, tools, dialogs, the status line, problems,
// refusals, --check) is an English literal wrapped where it stands: _("Save") is the text in
// the chosen language, looked up in the GNU gettext catalogue "velkarune-editor" (po/ja.po,
// compiled at build time; English is the literal itself). N_("...") only marks a literal kept
// in a table, which is translated with _() where it is shown. A text with numbers in it is one
// printf format, so a translation can put them where its grammar wants:
//   Format(_("event %d can never fire: %s"), i, why.c_str())
// Texts that are the world's own (names, messages) and the game's own messages are never
// wrapped: they are shown as the world and the game hold them.
#pragma once

#include <string>

enum class EditorLanguage : int { Auto, English, Japanese };

// Binds the catalogue and takes the language from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG; "ja..." is Japanese, anything else English). Until this is called every
// text is its English literal, which keeps tests that do not ask for a language stable.
void InitEditorLanguage();

// The author's choice from the menu (Auto = the environment's). Applies at once.
void SetEditorLanguage(EditorLanguage language);
EditorLanguage ChosenEditorLanguage();
// The language the texts are in now: English or Japanese, never Auto.
EditorLanguage ShownEditorLanguage();

// `msgid` in the shown language (the literal itself without a translation).
const char* EditorText(const char* msgid) __attribute__((format_arg(1)));

#define _(msgid) EditorText(msgid)
#define N_(msgid) msgid
