/*
 * Moves name and tree in; destroying the tree needs ProtoTree's full definition, included here.
 */
#include "engine/content/template.h"

#include "engine/content/internal/proto_tree.h"

namespace sk {

Template::Template(std::string name, std::unique_ptr<ProtoTree> tree)
    : name_(std::move(name)), tree_(std::move(tree)) {}

Template::~Template() = default;

}  // namespace sk
