#include "registry.h"

namespace assetgen {

std::vector<GroupEntry>& groups() {
    // A function-local list: registrars in other translation units run during static
    // initialisation, in an order nobody controls, and must find the list already built.
    static std::vector<GroupEntry> list;
    return list;
}

GroupRegistrar::GroupRegistrar(const char* name, GroupFn fn) {
    groups().push_back({name, fn});
}

}  // namespace assetgen
