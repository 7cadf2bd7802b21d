// The boot status display: one row per component listed in the start-up, in list order,
// coloured by whether it has initialised; hidden once the main menu has been requested.
//
// The rows are made when the list is created rather than when it starts: a boot whose
// components all complete at once lasts a single frame, and the engine draws a freshly built
// scene before its components start, so rows made at start would never be seen.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object_template.h"
#include "framework/initializable.h"
#include "framework/internal/status_item.h"

namespace Tesk {
class Startup;
}

namespace Tesk::Internal {

class StatusList : public engine::Component {
public:
    bool _showStatusList = true;
    engine::Handle<Startup> _startup;
    // Makes one row: an object with a StatusItem.
    engine::ObjectTemplate _statusItemTemplate;
    // Parent of the rows; shown only while the list is.
    engine::Handle<engine::GameObject> _container;
    // Distance between the tops of two rows laid out in the container, reference pixels.
    float _rowSpacing = 56;

    const std::vector<std::pair<engine::Handle<Initializable>, engine::Handle<StatusItem>>>&
    initDictionary() const {
        return _initDictionary;
    }

    std::string typeName() const override { return "StatusList"; }

protected:
    void onCreated() override;
    void update() override;

private:
    void showContainer(bool on);
    void refreshStatuses();

    std::vector<std::pair<engine::Handle<Initializable>, engine::Handle<StatusItem>>> _initDictionary;
};

} // namespace Tesk::Internal
