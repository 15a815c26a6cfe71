#pragma once
// Object paths: names from the root joined by '/', as in "/Canvas/PausePanel". Where live
// siblings share a name, the second and later ones read "Name[1]", "Name[2]", ... so every
// live object has a path of its own (scene files may not have such siblings; copies made
// at run time may).
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Transform;

std::string PathOf(const GameObject& obj);
// Finds a live object by path among `roots` and their descendants; nullptr when none.
GameObject* FindByPath(const std::vector<Transform*>& roots, std::string_view path);
// The same below one object: "Barrel/Muzzle" relative to `from` ("" is `from` itself).
GameObject* FindRelative(GameObject& from, std::string_view relativePath);
