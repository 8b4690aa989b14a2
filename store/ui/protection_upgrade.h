#pragma once
// The offer made to a diary still under the old cipher, once its password is
// entered: the strong protection under the same password.

#include <string>

#include "platform/fs/file_system.h"
#include "store/core/diary_key.h"
#include "store/core/entry_scheme.h"

namespace velmora::storeui {

inline constexpr char kUpgradeQuestion[] =
    "This diary is protected the old way: anyone who has its files can read them within seconds. "
    "Protect it strongly now, with the same password?\n\nOlder versions of Velmora! cannot open a diary "
    "protected strongly. Your backups of VM.INI and the Entries folder keep the old form.";

// Asks; on Yes moves every entry to the strong protection (the crash-safe
// walk, with a progress window). Returns the scheme that reads the entries
// afterwards: the old one when the user declines or the move fails (shown;
// the entries are then all readable as before or, after a restart, as after).
store::EntryScheme OfferUpgrade(fs::FileSystem& fs, const std::string& programDir, store::EntryScheme scheme,
                                store::KeyLimits limits);

}  // namespace velmora::storeui
