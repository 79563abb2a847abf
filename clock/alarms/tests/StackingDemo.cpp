// stackingdemo: two plain windows, one topmost and one normal that is made and activated after it,
// overlapping. The end-to-end test compares the system's own z-order with what the screen shows.
#include <windows.h>

namespace
{
const UINT_PTR kLaterTimer = 1;
HWND g_hTopmost = NULL;

LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_DESTROY && hWnd == g_hTopmost)
        ::PostQuitMessage(0);
    return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND MakeWindow(LPCSTR pszTitle, COLORREF cr, int x, int y)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.hbrBackground = ::CreateSolidBrush(cr);
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = pszTitle;
    ::RegisterClassA(&wc);
    return ::CreateWindowExA(0, pszTitle, pszTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, x, y,
                             300, 200, NULL, NULL, wc.hInstance, NULL);
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    g_hTopmost = MakeWindow("Topmost window", RGB(255, 0, 0), 100, 100);
    ::SetWindowPos(g_hTopmost, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The normal window comes a moment later, as a dialog opened by the user does.
    ::SetTimer(NULL, kLaterTimer, 300, NULL);
    MSG msg;
    while (::GetMessageA(&msg, NULL, 0, 0) > 0)
    {
        if (msg.message == WM_TIMER && msg.hwnd == NULL)
        {
            ::KillTimer(NULL, msg.wParam);
            HWND hNormal = MakeWindow("Normal window", RGB(0, 0, 255), 200, 150);
            ::SetForegroundWindow(hNormal);
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return 0;
}
