// Where a class's virtual members sit in its table: for the tests that hold a class to the slot
// order its callers and derived classes build on.
#ifndef VELMORA_VIRTUALSLOTS_H
#define VELMORA_VIRTUALSLOTS_H

#include <cstddef>
#include <cstring>

// The slot of a virtual member of class C in C's first table, -1 when it has none there (one that
// only a further base class declares). A pointer to a virtual member holds one more than the byte
// offset of its slot, and the adjustment to the table's owner, which is 0 for the first table.
template <class C, class M, class B> int VirtualSlot(M B::*pmfDeclared)
{
    M C::*pmf = pmfDeclared;
    struct Rep
    {
        ptrdiff_t nPtr, nAdj;
    } rep;
    static_assert(sizeof(pmf) == sizeof(rep), "pointer to member");
    memcpy(&rep, &pmf, sizeof(rep));
    if (rep.nAdj != 0 || (rep.nPtr & 1) == 0)
        return -1;
    return (int)((rep.nPtr - 1) / (ptrdiff_t)sizeof(void*));
}

// The first slot a class derived from TBase adds.
template <class TBase> struct CAddsOneSlot : TBase
{
    virtual void Added() {}
};
template <class TBase> int FirstAddedSlot()
{
    return VirtualSlot<CAddsOneSlot<TBase>>(&CAddsOneSlot<TBase>::Added);
}

#endif // VELMORA_VIRTUALSLOTS_H
