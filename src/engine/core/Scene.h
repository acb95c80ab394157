#pragma once

#include <deque>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// A set of root objects with their hierarchies. A live scene runs the lifecycle of its objects;
// a template scene (where templates are kept) never does: its objects are only cloned. While a
// live scene is being loaded its objects are built without calls; they are all created, then
// all enabled, when the load completes.
class Scene {
public:
    enum class Kind { Live, Templates };
    // In creation order. A double-ended list: clearing the scene takes its roots from the front,
    // each in constant time.
    using RootList = std::deque<SceneObject*>;

    explicit Scene(std::string name, Kind kind = Kind::Live);
    // Destroys every object at once (see DestroyAllObjects).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    Kind kind() const { return _kind; }
    // Live and not being loaded: objects here receive their lifecycle calls.
    bool running() const { return _kind == Kind::Live && !_loading; }

    SceneObject* CreateSceneObject(std::string name);
    const RootList& rootObjects() const { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    // The first root object with the name, or null.
    SceneObject* FindRoot(const std::string& name) const;

    // Tears down every object now, root by root; created components get disable and destroy.
    void DestroyAllObjects();

    // For a scene being loaded: the root joins the scene that survives loads once this scene
    // has loaded, after its components were created and enabled with the rest of the scene.
    void KeepAfterLoad(SceneObject* root);

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Transform;

    void AddRoot(SceneObject* object);
    void RemoveRoot(SceneObject* object);

    std::string _name;
    Kind _kind;
    bool _loading = false;
    RootList _roots;
    std::vector<SceneObject*> _keepAfterLoad;
};

} // namespace Engine
