// A platform implementation of one kind of feature, chosen by its manager.
#pragma once

#include "framework/initializable.h"

namespace Tesk::Internal {

class Service : public Initializable {
public:
    // Whether this implementation works on the running platform. Asked before any
    // initialisation and must not depend on it.
    virtual bool supported() const = 0;
};

} // namespace Tesk::Internal
