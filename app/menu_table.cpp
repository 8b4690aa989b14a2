/*
 * Holds the main window's menu bar as one constant table, menus and items in display order, and
 * hands it out as a read-only span. Each row's handler string is also the action's object name,
 * which is how menuAction finds an action. A true separatorAfter puts a separator after that item,
 * and the last flag marks a check item that starts checked. The tests compare the built menu bar
 * and its shortcuts with this table.
 */
#include "app/menu_table.h"

namespace velmora::app {

namespace {

// Rows of one menu must stay together and in screen order. For Check Spelling as You Type,
// createSpelling overrides the checked flag with the stored preference.
constexpr MenuEntry kEntries[] = {
    {"&File", "Select or Change Password", "", "mnuSecurityClick", true, false},
    {"&File", "Print Setup", "", "PrintSetup1Click", false, false},
    {"&File", "Print", "Ctrl+P", "PrintNowClick", true, false},
    {"&File", "Export to RTF (Rich Text Format)", "", "Export1Click", true, false},
    {"&File", "E&xit", "", "exit1Click", false, false},
    {"&Edit", "Cut", "Ctrl+X", "Cut1Click", false, false},
    {"&Edit", "Copy", "Ctrl+C", "Copy1Click", false, false},
    {"&Edit", "Paste", "Ctrl+V", "Paste1Click", false, false},
    {"&Edit", "Delete Selection", "", "DeleteSelection1Click", true, false},
    {"&Edit", "Show Icon Tool", "", "ShowHideIconToolClick", true, false},
    {"&Edit", "Select All", "Ctrl+A", "SelectAll1Click", false, false},
    {"&Edit", "Save Changes", "Ctrl+S", "SaveChanges1Click", false, false},
    {"&Edit", "Delete Entry", "Alt+D", "DeleteEntry1Click", true, false},
    {"&Edit", "&Spell Check", "Alt+S", "SpellCheck1Click", false, false},
    {"&Edit", "Check Spelling as You Type", "", "CheckSpellingAsYouType1Click", false, true},
    {"&Edit", "Insert Today's &Date ", "Ctrl+D", "EnterDate1Click", false, false},
    {"&Edit", "Insert Current Time", "Ctrl+T", "InsertTodaystime1Click", true, false},
    {"&Edit", "&Wrap Text to fit Screen", "", "mnuWrapTexttofitScreenClick", true, true},
    {"&Edit", "Change Default Font", "", "mnuDefaultFontClick", false, false},
    {"F&ind", "&Find in Current Entry", "Ctrl+F", "mnuFindClick", false, false},
    {"F&ind", "&Replace in Current Entry", "Ctrl+R", "Replace1Click", true, false},
    {"F&ind", "Find Any Entry Containing...", "Ctrl+F4", "mnuFindentrycontainingClick", false, false},
    {"F&ind", "Find Next Entry Containing...", "Ctrl+F5", "mnuFindNextBigClick", false, false},
    {"&Help", "Contents", "", "Contents1Click", false, false},
    {"&Help", "About", "", "About1Click", true, false},
    {"&Help", "Configuration Information", "", "ConfigurationInformation1Click", false, false},
    {"&Help", "Technical Support", "", "TechnicalSupport1Click", false, false},
    {"&Help", "Frequently Asked Questions", "", "FrequentlyAskedQuestions1Click", false, false},
};

}  // namespace

// The array has static storage, so the span stays valid for the life of the program.
std::span<const MenuEntry> mainMenuEntries() { return kEntries; }

}  // namespace velmora::app
