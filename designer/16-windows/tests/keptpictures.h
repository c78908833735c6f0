// The pictures the window tests keep only for a person to look at, in one
// place, each with why no reference picture can hold it. Every other
// picture a window test takes is compared with its reviewed reference in
// tests/data/shots (CheckShot); KeepShot fails a picture not listed here.
#pragma once

#include <cstring>

namespace qvguitest {

// Both members are plain pointers, and the rows below fill them with string literals, which live
// as long as the program, so nothing here is allocated or freed. A "*" has its meaning only as the
// last character of a name; anywhere else KeptForAPerson compares it as an ordinary character.
// Both pointers must be set: a row that left the name out would hold a null pointer, which the
// lookup passes on to strlen.
struct KeptPicture {
  // The picture's file name, or the start of the names of a family of
  // pictures when it ends in "*".
  const char* name;
  // The reason no reference picture can hold this one, written for the reader of the table.
  // KeptForAPerson never looks at it, so its wording can change without changing which pictures
  // are listed.
  const char* why;
};

// The order of the rows has no bearing on the answer, since the lookup only says whether some row
// fits, and a name listed twice does no harm. A full name must be given with its ending and in the
// same case as the test uses it. A family covers just the names that share its exact start:
// "page-template-*" does not take in "pagetemplates-1-save-dialog.png", which differs at the fifth
// character, so that picture has a row of its own. Keep the start of a family long, because any
// later picture whose name begins with it is listed as well, without a reason written for it.
// Being inline, the table is one object however many test sources include this header.
inline constexpr KeptPicture kKeptPictures[] = {
    {"look-icon-sheet.png",
     "the program's own pictures side by side at 16, 24 and 32 pixels: a reference would only copy the picture "
     "files (the case checks that each is drawn at its size and is no filled square)"},
    {"kelvo-save-progress.png",
     "the progress window while a rich project is saved: it stands only while the save writes, its bar where the "
     "write is at the moment the picture is taken (the case checks its title and text)"},
    {"kelvo-save-working-folder.png", "the progress window while a rich project is saved, as above"},
    {"kelvo-theme-switching-page.png",
     "the progress window while the project theme switch has a page open: it stands only while the page loads in "
     "its container (the case checks its title and text)"},
    {"projecttree-update-all-controls-progress.png",
     "the progress window while every control of a rich project is updated: it stands only while the update "
     "runs, its bar where the update is at the moment the picture is taken"},
    {"road-12-compile-progress.png",
     "the compile's progress window, the last time it was seen while the compile ran: where its bar stands is the "
     "moment's (the case checks what its texts said)"},
    {"bus-automation-start-not-shown.png",
     "the whole screen when the program started for the tool does not show its window: kept only then, for a "
     "person to see what came up instead"},
    {"grid-replace-image-dialog.png",
     "the toolkit's file dialog with a path of the source tree typed in, which is another on every machine"},
    {"animation-graphic-page-stuck.png",
     "the screen when the animation's dialog did not come to the end of its steps: taken only in that failure's "
     "message"},
    {"kelvo-5-page-report.png",
     "the project's report: its head names the project's path, another on every machine, whose length moves the "
     "rest of the report (the case checks the report's text; the page's picture in it is compared)"},
    {"design-script-no-line.png",
     "the frame when a design script's line never came to the message log: taken only in that failure's message"},
    {"damaged-library-start.png",
     "the screen when the program started on a damaged control library is still running where it should have "
     "ended: a last look for a person, only then"},
    {"compile-progress-cancel.png",
     "the compile's progress window as Cancel is clicked: which page it names and where its bars stand is the "
     "moment's"},
    {"control-update-progress.png",
     "the progress window while a project's controls are updated: it stands only while the update runs, its bar "
     "where the update is at the moment"},
    {"navigation-arrow-playing.png",
     "the page while the navigation arrow plays: the button under it is drawn as the play has it at the moment"},
    {"compile-progress-focused.png",
     "the compile's progress window while the compile runs: where its bar stands is the moment's"},
    {"crash-recovery-question.png",
     "the next start's question after a crash: it names the projects by their paths in the test's own folder, "
     "another on every run (the shell's test reads its text)"},
    {"crash-recovery-not-asked.png",
     "the screen when the program started after a crash asked nothing: taken only in that failure's message"},
    {"theme-library-name.png",
     "the theme name dialog: its width is the toolkit's, which gives it 464 to 487 pixels from one run to the "
     "next (the case checks the refused name's message and the name taken)"},
    {"click-assign-title-*",
     "the click-assign prompts: the toolkit gives them 4 pixels more or less of height from one run to the next "
     "(the window manager tells the frame's size at its own time); the case measures the room of their titles"},
    {"rich-join-map-sound-menu.png",
     "the join map's menu over the grid: the map opens beside the grid's row, whose place follows the frame's bars "
     "at the moment (the case checks the sound the menu plays)"},
    {"expected-*",
     "what a page view paints, kept beside a picture of the screen only when that picture departs from it, for a "
     "person to see where the screen lost the painting"},
    // The toolkit's own file and folder dialogs show the case's temporary
    // folder, whose name changes with every run, and the folders of the
    // machine beside it.
    {"grid-export-dialog.png", "the toolkit's save dialog with the case's temporary path typed in"},
    {"rich-grid-export-dialog.png", "the toolkit's save dialog with the case's temporary path typed in"},
    {"automation-open-dialog.png", "the toolkit's file or folder dialog with the case's temporary path typed in"},
    {"docpackage-file-dialog.png", "the toolkit's file or folder dialog with the case's temporary path typed in"},
    {"first-minutes-9-folder-chooser-typed-path.png",
     "the toolkit's file or folder dialog with the case's temporary path typed in"},
    {"grid-add-frames-dialog.png", "the toolkit's file or folder dialog with the case's temporary path typed in"},
    {"importpackage-file-dialog.png", "the toolkit's file or folder dialog with the case's temporary path typed in"},
    {"page-sheet-image-browse.png", "the toolkit's file or folder dialog with the case's temporary path typed in"},
    {"page-sheet-image-replace-browse.png",
     "the toolkit's file or folder dialog with the case's temporary path typed in"},
    {"resource-replace-image.png", "the toolkit's file or folder dialog with the case's temporary path typed in"},
    {"theme-manager-browse-folder.png", "the toolkit's file or folder dialog with the case's temporary path typed in"},
    {"workspace-import-archive-dialog.png",
     "the toolkit's file or folder dialog with the case's temporary path typed in"},
    {"first-minutes-8-folder-chooser-at-typed-folder.png",
     "the toolkit's folder dialog at the case's temporary folder"},
    {"pagetemplates-2-folder-chooser.png",
     "the program's folder dialog: its tree shows the build's folders, those of the other cases running at the "
     "time among them"},
    {"print-all-pages-dialog.png", "the toolkit's print dialog, which lists the machine's printers"},
    {"print-all-pages-to-file.png",
     "the toolkit's print dialog, which lists the machine's printers, with the case's temporary file to print to"},
    {"choice-list-import-dialog.png", "the toolkit's file dialog, which shows the folders of the machine"},
    {"road-6-import-dialog.png", "the toolkit's file dialog with the case's temporary path typed in"},
    {"road-16-open-dialog.png", "the toolkit's file dialog with the case's temporary path typed in"},
    // The File menu once a project of the case was opened lists it among
    // the recent projects by its path, in the case's temporary folder.
    {"importpackage-file-menu.png", "the File menu, its recent projects listed by their temporary paths"},
    {"print-preview-file-menu.png", "the File menu, its recent projects listed by their temporary paths"},
    {"views-follow-0-file-menu.png", "the File menu, its recent projects listed by their temporary paths"},
    {"views-follow-13-file-menu.png", "the File menu, its recent projects listed by their temporary paths"},
    {"export-archive-file-menu.png", "the File menu, its recent projects listed by their temporary paths"},
    {"pagetemplates-1-save-dialog.png",
     "the dialog that saves pages as a template is as wide as the path of its folder, the case's temporary one"},
    {"join-editor-reserved-list.png",
     "the join box's list of reserved joins, open: whether its first entry is lit is the toolkit's, from where the "
     "pointer was as the list opened (the case checks the entries)"},
    {"page-template-*",
     "the page template manager: the window manager frames it at its own time, and in one run of two its picture "
     "was taken before (with or without its frame); its folder tree shows the case's folders"},
    {"pagetemplates-4-template-manager.png",
     "the template manager opened from the project tree: in one run of two the window manager had not framed it "
     "yet when its picture was taken (with or without its frame); its folder tree shows the case's folder"},
    {"animation-file-dialog.png",
     "the toolkit's open dialog at the case's temporary folder, its files listed with the times they were made"},
    {"assign-graphic-file-dialog.png",
     "the toolkit's open dialog at the case's temporary folder, its files listed with the times they were made"},
    {"graphic-file-dialog-opened.png",
     "the toolkit's open dialog at the case's temporary folder, its files listed with the times they were made"},
    {"graphic-file-dialog.png",
     "the toolkit's open dialog at the case's temporary folder, its files listed with the times they were made"},
};

// Tells whether a picture's name is on the list, either in full or by the start of a family. The
// name is the bare file name as the rows write it: with a folder in front of it, no row would fit.
// It must be a terminated string and not null, as it goes straight to strcmp and strncmp.
inline bool KeptForAPerson(const char* name) {
  // Goes through the rows from the top and stops at the first that fits. The loop takes its bounds
  // from the array's own type, so a new row is looked at without any count to keep in step.
  for (const KeptPicture& kept : kKeptPictures) {
    // The length serves twice: to find the last character, where a family has its "*", and to
    // leave that character out of the comparison.
    const size_t length = std::strlen(kept.name);
    // An empty name has no last character: length is unsigned, so length - 1 would wrap round to
    // the largest size_t and the next line would read far outside the string.
    if (length == 0) continue;
    // A family compares all but its "*". "expected-*" is 10 characters long, so the first 9,
    // "expected-", must agree: "expected-page.png" fits, and so does "expected-" itself, while
    // "expected.png" differs at the ninth. A shorter name cannot be overrun, as strncmp stops at
    // its end. A row of "*" alone would compare no characters and so list every picture. Without
    // the "*" the whole name must agree, which is why "graphic-file-dialog.png" and
    // "graphic-file-dialog-opened.png" each need a row.
    if (kept.name[length - 1] == '*' ? std::strncmp(name, kept.name, length - 1) == 0
                                     : std::strcmp(name, kept.name) == 0)
      return true;
  }
  // No row fitted, so an unknown or misspelt name counts as not listed. An empty name ends here
  // too, since each row asks for at least one character before its "*" or its end.
  return false;
}

}  // namespace qvguitest
