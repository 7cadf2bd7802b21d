// The configuration asset handed to SaveCreator; it carries no data of its own (the defaults
// are the key table in SaveCreator), it only marks the save store among loadable assets.
#pragma once

namespace Tesk {

class StartSaveValues {
public:
    virtual ~StartSaveValues() = default;
};

} // namespace Tesk
