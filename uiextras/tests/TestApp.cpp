// The application object and the windowing start-up of every library's test program, and the
// count of live blocks behind CLiveBlocks.
#include "ExtrasTestSupport.h"
#include "TestSupport.h"
#include "TestWindowing.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace
{
CTestWinApp theApp(_T("UiExtrasTests"), _T("Quendra Labs"));
::testing::Environment* const windowing = ::testing::AddGlobalTestEnvironment(new CTestWindowing);

// The heap answers the size a block was asked with (_msize), so a freed block needs no header to
// say whether it was counted. 0 counts nothing.
volatile size_t s_nWatched = 0;
volatile LONG s_nLive = 0;

void* Allocate(size_t nSize)
{
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p == NULL)
        throw std::bad_alloc();
    if (s_nWatched != 0 && nSize == s_nWatched)
        ::InterlockedIncrement(&s_nLive);
    return p;
}

void Free(void* p)
{
    if (p == NULL)
        return;
    if (s_nWatched != 0 && _msize(p) == s_nWatched)
        ::InterlockedDecrement(&s_nLive);
    std::free(p);
}
} // namespace

void* operator new(size_t nSize)
{
    return Allocate(nSize);
}
void* operator new[](size_t nSize)
{
    return Allocate(nSize);
}
void operator delete(void* p) noexcept
{
    Free(p);
}
void operator delete[](void* p) noexcept
{
    Free(p);
}
void operator delete(void* p, size_t) noexcept
{
    Free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    Free(p);
}

CLiveBlocks::CLiveBlocks(size_t nSize)
{
    s_nLive = 0;
    s_nWatched = nSize;
}

CLiveBlocks::~CLiveBlocks()
{
    s_nWatched = 0;
}

long CLiveBlocks::Count() const
{
    return s_nLive;
}
