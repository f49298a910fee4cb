/*
 * Takes over the tree; the destructor is defined here because unique_ptr must see ProtoTree
 * complete.
 */
#include "engine/content/object_template.h"

#include "engine/content/internal/proto_tree.h"

namespace sk {

ObjectTemplate::ObjectTemplate(std::string name, std::unique_ptr<ProtoTree> tree)
    : name_(std::move(name)), tree_(std::move(tree)) {}

ObjectTemplate::~ObjectTemplate() = default;

}  // namespace sk
