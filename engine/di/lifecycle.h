// Start-up and tear-down hooks a container calls on the instances bound in it.
#pragma once

namespace engine {

// Initialize() runs once when the container starts, in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Dispose() runs once when the container is disposed or destroyed, in binding order.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace engine
