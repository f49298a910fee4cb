// The limits a field declares where it is described (field_type.h, FieldDecl):
//
//   s.Field("fireRate", &GunSO::fireRate).Min(0.01f);
//   s.Field("fieldOfView", &Camera::fieldOfView).Above(0).Below(180);
//   s.Field("popUpPrefab", &DamagePopUpStatic::popUpPrefab).Required();
//
// Every load and every run-time set refuses a value outside them, as it refuses a value of the
// wrong type: `content/assets/guns/pistol.json: /fireRate: expected at least 0.01, got 0`.
#pragma once

#include <optional>
#include <string>

namespace sk {

struct FieldLimits {
    // Bounds of a number, of each component of a vector, or of each number of a list.
    std::optional<double> low;
    std::optional<double> high;
    bool lowOpen = false;   // the bound itself is refused ("more than")
    bool highOpen = false;  // "less than"
    bool whole = false;     // the bounds are integers (an int field)
    bool nonEmpty = false;  // a list or a string with something in it
    bool required = false;  // a reference, or each reference of a list, that must be set

    bool any() const { return low || high || nonEmpty || required; }
};

// "at least 0.01", "from 0.1 to 5", "more than 0 and less than 180", "non-empty", "required",
// joined by ", "; empty when there are none. The inspector shows it beside the field's type.
std::string DescribeLimits(const FieldLimits& limits);

// Only the bounds: "at least 0.01", "from 0.1 to 5"; empty without bounds.
std::string DescribeBounds(const FieldLimits& limits);

}  // namespace sk
