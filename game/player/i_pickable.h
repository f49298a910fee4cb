// Every arena item (gun, armour piece, heal, money, bomb). Its presence on an object is what
// tells an item from a fighter.
#pragma once

namespace skirmish {

class IPickable {
  public:
    virtual ~IPickable() = default;

    // Nothing calls it yet; every item leaves it empty.
    virtual void Picked() = 0;
    // Throws a freshly dropped item a little way out with a short hop.
    virtual void MoveBakAlittle() = 0;
};

}  // namespace skirmish
