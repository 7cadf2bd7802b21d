// The device's save service: the blob is the stored preference "data", and every commit
// hands the preferences file to its writer thread (nothing is written when the text is
// unchanged), so a commit never waits for the disk on the frame.
#pragma once

#include "engine/prefs/preferences.h"
#include "framework/saves/save_service.h"

namespace Tesk {

class Prefs_SaveService : public SaveService {
public:
    static constexpr const char* kDataKey = "data";
    // Text that could not be read whole is kept in a file beside the preferences
    // (prefs.json.data-<time>, the newest few; see Preferences::keepAside). Earlier versions
    // kept it under this preference (and "data.corrupt.N"); it is moved out on start.
    static constexpr const char* kAsideLabel = "data";
    static constexpr const char* kOldCorruptKey = "data.corrupt";

    bool _onlyEditor = false;
    // The preferences to use; the shared instance when null.
    engine::Preferences* _preferences = nullptr;

    bool supported() const override { return !_onlyEditor; }
    void Initialize() override { InitCompleted(); }
    std::string GetData() override;
    // Reports (from DeliverCommits or Flush) whether the preferences file was really written.
    void Commit(const std::string& data, std::function<void(bool)> onCommited) override;
    void DeliverCommits() override { prefs().deliverFinished(); }
    void Flush() override { prefs().flush(); }
    std::string KeepAside(const std::string& data) override;

    std::string typeName() const override { return "Prefs_SaveService"; }

private:
    engine::Preferences& prefs() const;
};

} // namespace Tesk
