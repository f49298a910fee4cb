/*
 * Judges a field's value against its limits and returns the text of the first violation, or an
 * empty string when the value fits. LimitViolation picks the test by the field's kind: numbers and
 * vector components go through InBounds, and a list calls it again for its elements. `given` is
 * the JSON the value came from, or null when only the slot in memory is to be judged, which
 * matters for references and lists.
 */
#include "engine/content/internal/field_codec.h"

namespace sk {
namespace {

bool InBounds(double v, const FieldLimits& l) {
    // Either bound may be absent, and an open bound excludes its own value: with low = 0, a value
    // of 0 passes when the bound is closed and fails when it is open.
    if (l.low && (l.lowOpen ? v <= *l.low : v < *l.low)) {
        return false;
    }
    return !l.high || (l.highOpen ? v < *l.high : v <= *l.high);
}

bool ComponentsInBounds(const float* v, size_t n, const FieldLimits& l) {
    for (size_t i = 0; i < n; ++i) {
        if (!InBounds(v[i], l)) {
            return false;
        }
    }
    return true;
}

}  // namespace

FieldLimits ElementLimits(const FieldLimits& limits) {
    FieldLimits element = limits;
    // On a list, `nonEmpty` speaks of the list and not of its elements, so it is cleared here; a
    // non-empty list of strings may hold "". The bounds stay, since they are meant for the
    // elements.
    element.nonEmpty = false;
    return element;
}

std::string LimitViolation(const FieldType& type, const FieldLimits& l, const void* slot,
                           const Json* given) {
    const std::string expected = "expected ";
    switch (type.kind) {
        case FieldKind::Int:
            return InBounds(*static_cast<const int*>(slot), l) ? "" : expected + DescribeBounds(l);
        case FieldKind::Float:
            return InBounds(*static_cast<const float*>(slot), l) ? ""
                                                                 : expected + DescribeBounds(l);
        case FieldKind::Vector2:
            // The components are read as an array starting at x, which relies on them lying next
            // to each other as floats.
            return ComponentsInBounds(&static_cast<const Vector2*>(slot)->x, 2, l)
                       ? ""
                       : expected + "components " + DescribeBounds(l);
        case FieldKind::Vector3:
            return ComponentsInBounds(&static_cast<const Vector3*>(slot)->x, 3, l)
                       ? ""
                       : expected + "components " + DescribeBounds(l);
        case FieldKind::String:
            return l.nonEmpty && static_cast<const std::string*>(slot)->empty()
                       ? expected + "a non-empty string"
                       : "";
        case FieldKind::Ref: {
            // A given "#id" leaves the slot empty until the tree is built: judge the text.
            const bool unset = given ? given->is_null() : type.getRef(slot) == nullptr;
            return l.required && unset ? expected + "a reference (required)" : "";
        }
        case FieldKind::List: {
            // JSON null counts as empty here too, because nlohmann's empty() is true for it.
            if (l.nonEmpty && (given ? given->empty() : type.size(slot) == 0)) {
                return expected + "a non-empty list";
            }
            if (given) {
                return "";  // each element is checked as it is read
            }
            const FieldLimits element = ElementLimits(l);
            for (size_t i = 0; i < type.size(slot); ++i) {
                // The null `given` passes down, so nested lists are walked in memory as well. The
                // const_cast only serves the signature of at(); the element is taken as const
                // again.
                std::string problem = LimitViolation(*type.element, element,
                                                     type.at(const_cast<void*>(slot), i), nullptr);
                if (!problem.empty()) {
                    return problem;
                }
            }
            return "";
        }
        default:
            return "";
    }
}

}  // namespace sk
