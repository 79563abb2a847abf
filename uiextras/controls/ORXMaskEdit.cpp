// CORXMaskEdit: the value behind the template, and the keys that edit it group by group.
#include <algorithm>

#include "ORXMaskEdit.h"

IMPLEMENT_DYNAMIC(CORXMaskEdit, CEdit)

BEGIN_MESSAGE_MAP(CORXMaskEdit, CEdit)
ON_WM_CREATE()
ON_WM_KEYDOWN()
ON_WM_LBUTTONUP()
ON_WM_CHAR()
ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
ON_CONTROL_REFLECT(EN_SETFOCUS, OnSetFocus)
END_MESSAGE_MAP()

namespace
{
// The high bit of GetKeyState's result is set while the key is down, as seen when the current
// message was generated.
BOOL IsKeyDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}
} // namespace

// The fill character starts as an underscore, clicks and focus select by group, and the update
// guard starts off.
CORXMaskEdit::CORXMaskEdit()
    : m_chMaskInputTemplate(_T('_')), m_bSelectByGroup(TRUE), m_bPasteProcessing(FALSE)
{
}

CORXMaskEdit::~CORXMaskEdit() {}

// The mask gives one code per position, and the template marks input positions with '_' and shows
// the delimiters as they stand. For example, mask "DD/DD" with template "__/__" and fill ' ' gives
// the value "  /  ". On a length mismatch it returns FALSE and leaves the previous mask, template
// and value untouched.
BOOL CORXMaskEdit::EnableMask(LPCTSTR lpszMask, LPCTSTR lpszInputTemplate, TCHAR chMaskInputTemplate,
                              LPCTSTR lpszValid)
{
    CString strMask = lpszMask != NULL ? lpszMask : _T("");
    CString strTemplate = lpszInputTemplate != NULL ? lpszInputTemplate : _T("");
    // A template that does not match its mask position for position would read mask characters
    // past the end of the mask.
    if (strMask.GetLength() != strTemplate.GetLength())
        return FALSE;
    m_strMask = strMask;
    m_strInputTemplate = strTemplate;
    m_chMaskInputTemplate = chMaskInputTemplate;
    m_strValid = lpszValid != NULL ? lpszValid : _T("");
    m_str = m_strInputTemplate;
    // Only input positions take the fill character, so delimiters keep their template character.
    for (int i = 0; i < m_str.GetLength(); i++)
    {
        if (m_strInputTemplate[i] == _T('_'))
            m_str.SetAt(i, m_chMaskInputTemplate);
    }
    if (GetSafeHwnd() != NULL)
    {
        // The guard stops OnUpdate from validating text that this method has just built.
        m_bPasteProcessing = TRUE;
        SetWindowText(m_str);
        m_bPasteProcessing = FALSE;
    }
    return TRUE;
}

// The value and the valid-character list are kept. With the template empty, GetGroupBounds treats
// the whole text as one group and CheckChar looks only at the valid list.
void CORXMaskEdit::DisableMask()
{
    m_strMask.Empty();
    m_strInputTemplate.Empty();
}

void CORXMaskEdit::SetValidChars(LPCTSTR lpszValid)
{
    m_strValid = lpszValid != NULL ? lpszValid : _T("");
}

// Unknown mask codes, including delimiter positions, accept nothing. The character is tested by
// its low byte, with the ANSI alphabetic test.
BOOL CORXMaskEdit::IsMaskedChar(TCHAR chChar, TCHAR chMaskChar) const
{
    const BYTE ch = (BYTE)chChar;
    const BOOL bDigit = ch >= '0' && ch <= '9';
    const BOOL bAlpha = ::IsCharAlphaA((CHAR)chChar);
    switch (chMaskChar)
    {
    case _T('D'):
        return bDigit;
    case _T('d'):
        return bDigit || ch == ' ';
    case _T('+'):
        return ch == '+' || ch == '-' || ch == ' ';
    case _T('C'):
        return bAlpha;
    case _T('c'):
        return bAlpha || ch == ' ';
    case _T('A'):
        return bAlpha || bDigit;
    case _T('a'):
        return bAlpha || bDigit || ch == ' ';
    case _T('*'):
        // '*' accepts any character from space upward except DEL.
        return ch >= 32 && ch != 127;
    }
    return FALSE;
}

BOOL CORXMaskEdit::IsValidChar(TCHAR ch) const
{
    // An empty list means every character is allowed.
    return m_strValid.IsEmpty() || m_strValid.Find(ch) >= 0;
}

BOOL CORXMaskEdit::IsInputPos(int nPos) const
{
    // Out-of-range positions count as non-input, so the group scans below can step past either end
    // without separate bounds checks.
    return nPos >= 0 && nPos < m_strInputTemplate.GetLength() && m_strInputTemplate[nPos] == _T('_');
}

// Without a mask, only the valid list applies. With a mask, the position must be an input position
// and the character must pass both the valid list and the mask code there.
BOOL CORXMaskEdit::CheckChar(TCHAR ch, int nPos) const
{
    if (m_strMask.IsEmpty())
        return IsValidChar(ch);
    if (!IsInputPos(nPos))
        return FALSE;
    return IsValidChar(ch) && IsMaskedChar(ch, m_strMask[nPos]);
}

BOOL CORXMaskEdit::HasInput() const
{
    // True when there is no template or when it has at least one input position.
    return m_strInputTemplate.IsEmpty() || m_strInputTemplate.Find(_T('_')) >= 0;
}

// A group is a maximal run of consecutive input positions, returned as [nStart, nEnd), or -1/-1
// when none is found. Forward finds the group that contains nPos or ends right at it, or else the
// next group after it. Backward finds the group that contains nPos, or else the nearest group
// before it. With template "__/__": forward from 2 gives [0,2), forward from 3 gives [3,5), and
// backward from 2 gives [0,2).
void CORXMaskEdit::GetGroupBounds(int& nStart, int& nEnd, int nPos, BOOL bForward) const
{
    const int nLen = m_strInputTemplate.GetLength();
    if (nLen == 0)
    {
        nStart = 0;
        nEnd = m_str.GetLength();
        return;
    }
    nStart = nEnd = -1;
    int nIn = -1; // an input position of the group looked for
    if (bForward)
    {
        if (nPos > 0 && IsInputPos(nPos - 1))
            nIn = nPos - 1;
        else
        {
            for (int i = std::max(nPos, 0); i < nLen && nIn < 0; i++)
                if (IsInputPos(i))
                    nIn = i;
        }
    }
    else
    {
        // The position is clamped into 0..length, and the walk skips forward to the end of any
        // group that holds it. Stepping back once then lands inside that group, or else on the
        // nearest input position before it.
        int i = std::min(std::max(nPos, 0), nLen);
        while (IsInputPos(i))
            i++;
        for (i--; i >= 0 && nIn < 0; i--)
            if (IsInputPos(i))
                nIn = i;
    }
    if (nIn < 0)
        return;
    nStart = nIn;
    while (IsInputPos(nStart - 1))
        nStart--;
    nEnd = nIn + 1;
    while (IsInputPos(nEnd))
        nEnd++;
}

// With delimiters, the text is read against the full layout and each delimiter must match exactly.
// Without them, the text supplies only the input characters. Short text leaves the remaining
// inputs as the fill character. On any mismatch it returns FALSE and m_str is unchanged. With
// template "__/__", "1234" without delimiters becomes "12/34", while "12-34" with delimiters fails
// at the '-'.
BOOL CORXMaskEdit::SetValue(LPCTSTR lpszString, BOOL bWithDelimiters)
{
    const CString strText = lpszString != NULL ? lpszString : _T("");
    CString strNew;
    if (m_strMask.IsEmpty())
        strNew = strText; // taken as it stands; typed characters are still checked one by one
    else
    {
        int nInputs = 0;
        for (int i = 0; i < m_strInputTemplate.GetLength(); i++)
            if (IsInputPos(i))
                nInputs++;
        // Text longer than the layout (5 for "__/__") or than the input count (4) cannot fit.
        if (strText.GetLength() > (bWithDelimiters ? m_strMask.GetLength() : nInputs))
            return FALSE;
        strNew = m_strInputTemplate;
        for (int i = 0; i < strNew.GetLength(); i++)
            if (IsInputPos(i))
                strNew.SetAt(i, m_chMaskInputTemplate);
        int j = 0;
        for (int i = 0; i < m_strInputTemplate.GetLength() && j < strText.GetLength(); i++)
        {
            if (IsInputPos(i))
            {
                const TCHAR ch = strText[j++];
                // The fill character is always accepted, so partly filled values round-trip
                // through GetValue.
                if (ch != m_chMaskInputTemplate && (!IsValidChar(ch) || !IsMaskedChar(ch, m_strMask[i])))
                    return FALSE;
                strNew.SetAt(i, ch);
            }
            else if (bWithDelimiters)
            {
                if (strText[j++] != m_strInputTemplate[i])
                    return FALSE;
            }
        }
    }
    m_str = strNew;
    if (GetSafeHwnd() != NULL)
    {
        // The old guard value is restored rather than cleared, so a call made from OnUpdate leaves
        // OnUpdate's guard in place.
        const BOOL bGuard = m_bPasteProcessing;
        m_bPasteProcessing = TRUE;
        CString strShown;
        GetWindowText(strShown);
        if (strShown != m_str)
            SetWindowText(m_str);
        m_bPasteProcessing = bGuard;
    }
    return TRUE;
}

CString CORXMaskEdit::GetValue(BOOL bWithDelimiters) const
{
    // Without a template there are no delimiters to strip.
    if (bWithDelimiters || m_strInputTemplate.IsEmpty())
        return m_str;
    CString strInput;
    for (int i = 0; i < m_str.GetLength(); i++)
        if (IsInputPos(i))
            strInput += m_str[i];
    return strInput;
}

// Returns the end of the run of identical mask codes that starts at nPos, capped at the group end.
// For mask "DDcc" and nPos 1 it returns 2. Shifts that delete characters stay inside such a run,
// so moved characters keep meeting the same code.
int CORXMaskEdit::RunEnd(int nPos, int nGroupEnd) const
{
    int nEnd = nPos;
    while (nEnd < nGroupEnd && nEnd < m_strMask.GetLength() && m_strMask[nEnd] == m_strMask[nPos])
        nEnd++;
    return nEnd;
}

// Fill characters are skipped. The caller must keep nStart plus the length within the mask.
BOOL CORXMaskEdit::CanPlace(const CString& strMoved, int nStart) const
{
    for (int i = 0; i < strMoved.GetLength(); i++)
    {
        const TCHAR ch = strMoved[i];
        if (ch == m_chMaskInputTemplate)
            continue;
        if (!IsValidChar(ch) || !IsMaskedChar(ch, m_strMask[nStart + i]))
            return FALSE;
    }
    return TRUE;
}

// m_str and the control must stay in step. That holds because every caller passes strNew exactly
// nEnd - nStart characters long. The guard keeps OnUpdate from revalidating this edit, and
// ReplaceSel's TRUE keeps it undoable.
void CORXMaskEdit::ReplaceRange(int nStart, int nEnd, const CString& strNew)
{
    for (int i = 0; i < strNew.GetLength() && nStart + i < m_str.GetLength(); i++)
        m_str.SetAt(nStart + i, strNew[i]);
    const BOOL bGuard = m_bPasteProcessing;
    m_bPasteProcessing = TRUE;
    SetSel(nStart, nEnd, TRUE);
    ReplaceSel(strNew, TRUE);
    m_bPasteProcessing = bGuard;
}

// If no group exists, or group selection is off, the whole text is selected instead.
void CORXMaskEdit::SelectFirstOrAll()
{
    int nStart, nEnd;
    GetGroupBounds(nStart, nEnd, 0, TRUE);
    if (m_bSelectByGroup && nStart >= 0)
        SetSel(nStart, nEnd);
    else
        SetSel(0, -1);
}

// A value prepared by EnableMask before the window existed is shown here, with the guard up.
int CORXMaskEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bPasteProcessing = TRUE;
    SetWindowText(m_str);
    m_bPasteProcessing = FALSE;
    return 0;
}

void CORXMaskEdit::OnSetFocus()
{
    SelectFirstOrAll();
    ScrollCaret();
}

// The selection is clamped into the group at or after its start, or else into the nearest group
// before it. With "__/__", a drag over [1,4) is cut back to [1,2).
void CORXMaskEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bSelectByGroup)
    {
        int nSelStart, nSelEnd;
        GetSel(nSelStart, nSelEnd);
        int nStart, nEnd;
        GetGroupBounds(nStart, nEnd, nSelStart, TRUE);
        if (nStart < 0)
            GetGroupBounds(nStart, nEnd, nSelStart, FALSE);
        if (nStart >= 0)
        {
            const int nNewStart = std::min(std::max(nSelStart, nStart), nEnd);
            const int nNewEnd = std::min(std::max(nSelEnd, nStart), nEnd);
            if (nNewStart != nSelStart || nNewEnd != nSelEnd)
            {
                SetSel(nNewStart, nNewEnd);
                ScrollCaret();
            }
        }
    }
    CEdit::OnLButtonUp(nFlags, point);
}

// Every change made by the user, including paste, cut and undo, is checked against the layout with
// delimiters. On failure the edit is undone, and if the text still differs, m_str is written back.
// The guard is needed because Undo and SetWindowText raise EN_UPDATE again.
void CORXMaskEdit::OnUpdate()
{
    if (m_bPasteProcessing)
        return;
    m_bPasteProcessing = TRUE;
    CString strText;
    GetWindowText(strText);
    if (strText != m_str && !SetValue(strText, TRUE))
    {
        Undo();
        EmptyUndoBuffer();
        Beep();
        GetWindowText(strText);
        if (strText != m_str)
        {
            SetWindowText(m_str);
            SelectFirstOrAll();
        }
    }
    m_bPasteProcessing = FALSE;
}

void CORXMaskEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL bCtrl = IsKeyDown(VK_CONTROL);
    // Printable characters typed without Ctrl bypass the standard edit control and go through the
    // masked handler.
    if (nChar >= 32 && nChar != 127 && !bCtrl)
    {
        OnCharPrintable((TCHAR)nChar);
        return;
    }
    // With a mask, the Backspace character is dropped because OnKeyDown has already handled the
    // key. Ctrl+'.' is dropped as well.
    if (!m_strMask.IsEmpty() && (nChar == VK_BACK || (nChar == '.' && bCtrl)))
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// When a template exists but has no input position, every key is refused with a beep. nGroupStart
// and nGroupEnd are set again by each branch that reads them.
void CORXMaskEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    int nGroupStart, nGroupEnd;
    if (!m_strInputTemplate.IsEmpty())
    {
        GetGroupBounds(nGroupStart, nGroupEnd, 0, TRUE);
        if (nGroupStart < 0)
        {
            Beep();
            return;
        }
    }
    const BOOL bShift = IsKeyDown(VK_SHIFT);
    const BOOL bCtrl = IsKeyDown(VK_CONTROL);
    int nStart, nEnd;
    GetSel(nStart, nEnd);

    switch (nChar)
    {
    case VK_BACK:
        OnCharBackspace();
        return;
    case VK_DELETE:
        // Shift+Delete goes to the standard control, and OnUpdate then checks the result.
        if (bShift)
            break;
        OnCharDelete();
        return;
    case VK_INSERT:
        // Insert alone is swallowed under a mask, since typing always overwrites. Ctrl and Shift
        // combinations pass through.
        if (bCtrl || bShift || m_strMask.IsEmpty())
            break;
        return;
    case VK_HOME:
        // Home moves to the start of the group holding the selection start, or of the one before
        // it, or else of the first group.
        GetGroupBounds(nGroupStart, nGroupEnd, nStart, FALSE);
        if (nGroupStart < 0)
            GetGroupBounds(nGroupStart, nGroupEnd, 0, TRUE);
        SetCaret(std::max(nGroupStart, 0));
        ScrollCaret();
        return;
    case VK_END:
        // End mirrors Home, toward the end of the current or next group, or else of the last
        // group.
        GetGroupBounds(nGroupStart, nGroupEnd, nEnd, TRUE);
        if (nGroupStart < 0)
            GetGroupBounds(nGroupStart, nGroupEnd, m_str.GetLength(), FALSE);
        SetCaret(std::max(nGroupEnd, 0));
        ScrollCaret();
        return;
    case VK_LEFT:
    case VK_UP:
        GetGroupBounds(nGroupStart, nGroupEnd, nStart, FALSE);
        if (nGroupStart < 0)
            GetGroupBounds(nGroupStart, nGroupEnd, 0, TRUE);
        if (bShift)
        {
            // Shift extends by one step but, when selecting by group, stays inside the group.
            int nNew = std::max(nStart - 1, 0);
            if (m_bSelectByGroup && nGroupStart >= 0)
                nNew = std::min(std::max(nNew, nGroupStart), nGroupEnd);
            SetSel(nNew, nEnd);
        }
        else if (bCtrl)
        {
            // Ctrl selects the whole previous group, and beeps when there is none or it is already
            // the selection.
            int nPrevStart = -1, nPrevEnd = -1;
            if (nStart > 0)
                GetGroupBounds(nPrevStart, nPrevEnd, nStart - 1, FALSE);
            if (nPrevStart < 0 || (nPrevStart == nStart && nPrevEnd == nEnd))
                Beep();
            else
                SetSel(nPrevStart, nPrevEnd);
        }
        else if (nStart == nGroupStart)
        {
            // At a group's start, the caret jumps over the delimiters to the end of the previous
            // group.
            int nPrevStart = -1, nPrevEnd = -1;
            if (nGroupStart > 0)
                GetGroupBounds(nPrevStart, nPrevEnd, nGroupStart - 1, FALSE);
            if (nPrevStart < 0 || nPrevEnd > nGroupStart)
                Beep();
            else
                SetCaret(nPrevEnd);
        }
        else
            SetCaret(std::max(nStart - 1, 0));
        ScrollCaret();
        return;
    case VK_RIGHT:
    case VK_DOWN:
        GetGroupBounds(nGroupStart, nGroupEnd, nEnd, TRUE);
        if (nGroupStart < 0)
            GetGroupBounds(nGroupStart, nGroupEnd, m_str.GetLength(), FALSE);
        if (bShift)
        {
            int nNew = std::min(nEnd + 1, m_str.GetLength());
            if (m_bSelectByGroup && nGroupStart >= 0)
                nNew = std::min(std::max(nNew, nGroupStart), nGroupEnd);
            SetSel(nStart, nNew);
        }
        else if (bCtrl)
        {
            int nNextStart, nNextEnd;
            // With "__/__" and [0,2) selected, a lookup from 3 finds [3,5).
            GetGroupBounds(nNextStart, nNextEnd, nEnd + 1, TRUE);
            if (nNextStart < 0 || (nNextStart == nStart && nNextEnd == nEnd))
                Beep();
            else
                SetSel(nNextStart, nNextEnd);
        }
        else if (nEnd == nGroupEnd)
        {
            // At a group's end, the caret jumps forward to the next group's start.
            int nNextStart, nNextEnd;
            GetGroupBounds(nNextStart, nNextEnd, nGroupEnd + 1, TRUE);
            if (nNextStart < 0 || nNextStart <= nEnd)
                Beep();
            else
                SetCaret(nNextStart);
        }
        else
            SetCaret(std::min(nEnd + 1, m_str.GetLength()));
        ScrollCaret();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CORXMaskEdit::OnCharPrintable(TCHAR chChar)
{
    const DWORD dwStyle = GetStyle();
    // When CharUpperA and CharLowerA get a character in the pointer's low word, they convert that
    // single character.
    if (dwStyle & ES_UPPERCASE)
        chChar = (TCHAR)(DWORD_PTR)::CharUpperA((LPSTR)(DWORD_PTR)(BYTE)chChar);
    else if (dwStyle & ES_LOWERCASE)
        chChar = (TCHAR)(DWORD_PTR)::CharLowerA((LPSTR)(DWORD_PTR)(BYTE)chChar);

    int nStart, nEnd;
    GetSel(nStart, nEnd);
    int nGroupStart, nGroupEnd;
    GetGroupBounds(nGroupStart, nGroupEnd, nStart, TRUE);
    if (nGroupStart < 0)
    {
        // Past every group: the bounds of no group, which leave no selection.
        Beep();
        SetSel(nGroupStart, nGroupEnd);
        return;
    }
    // A selection that crosses the group edges is refused, and the group is selected instead.
    if (nStart < nGroupStart || nEnd > nGroupEnd)
    {
        Beep();
        SetSel(nGroupStart, nGroupEnd);
        return;
    }

    // An empty selection means overwrite: the typed character replaces the one at the caret rather
    // than being inserted.
    if (nStart == nEnd)
    {
        if (m_strMask.IsEmpty())
        {
            // Without a mask, the standard control inserts the character, and OnUpdate checks the
            // outcome.
            if (CheckChar(chChar, nStart))
                Default();
            else
                Beep();
            return;
        }
        int nPos = nStart;
        // With "__/__" and the caret at 2, typing '3' lands at 3.
        if (nPos == nGroupEnd)
        {
            int nNextStart, nNextEnd;
            GetGroupBounds(nNextStart, nNextEnd, nGroupEnd + 1, TRUE);
            if (nPos >= m_str.GetLength() || nNextStart < 0)
            {
                Beep();
                return;
            }
            nPos = nNextStart;
            nGroupStart = nNextStart;
            nGroupEnd = nNextEnd;
        }
        if (!CheckChar(chChar, nPos))
        {
            Beep();
            return;
        }
        ReplaceRange(nPos, nPos + 1, CString(chChar));
        nPos++;
        // After the last position of a group, the caret skips the delimiters to the next group.
        if (nPos == nGroupEnd)
        {
            int nNextStart, nNextEnd;
            GetGroupBounds(nNextStart, nNextEnd, nGroupEnd + 1, TRUE);
            if (nNextStart > nPos)
                nPos = nNextStart;
        }
        SetCaret(nPos);
        ScrollCaret();
        return;
    }

    // A typed character replaces a selection inside a single run. The characters after the
    // selection in that run shift left, and fill characters pad the end. With mask "DDDD", value
    // "1234" and selection [1,3), typing '9' gives "194_" with the caret at 2.
    if (!CheckChar(chChar, nStart))
    {
        Beep();
        return;
    }
    if (m_strInputTemplate.IsEmpty())
    {
        Default();
        return;
    }
    const int nRunEnd = RunEnd(nStart, nGroupEnd);
    // A selection that runs past its run is cut back to the run, with a beep.
    if (nEnd > nRunEnd)
    {
        Beep();
        SetSel(nStart, nRunEnd);
        return;
    }
    CString strRun = CString(chChar) + m_str.Mid(nEnd, nRunEnd - nEnd);
    while (strRun.GetLength() < nRunEnd - nStart)
        strRun += m_chMaskInputTemplate;
    ReplaceRange(nStart, nRunEnd, strRun);
    SetCaret(nStart + 1);
    ScrollCaret();
}

// Removes nCount characters at nFrom and shifts the rest of the run left, padding it with fill
// characters. With "1234", removing one character at 1 in run [0,4) gives "134_". It beeps and
// changes nothing if the moved characters would not fit their new positions.
BOOL CORXMaskEdit::RemoveFromRun(int nFrom, int nCount, int nRunEnd)
{
    CString strRest = m_str.Mid(nFrom + nCount, nRunEnd - nFrom - nCount);
    if (!CanPlace(strRest, nFrom))
    {
        Beep();
        return FALSE;
    }
    while (strRest.GetLength() < nRunEnd - nFrom)
        strRest += m_chMaskInputTemplate;
    ReplaceRange(nFrom, nRunEnd, strRest);
    SetCaret(nFrom);
    ScrollCaret();
    return TRUE;
}

// Without a mask, the current key message goes to the standard control, and the out parameters are
// left unset. Otherwise it returns TRUE only when the selection lies inside one group.
BOOL CORXMaskEdit::BeginRemoval(int& nStart, int& nEnd, int& nGroupStart, int& nGroupEnd)
{
    if (m_strMask.IsEmpty())
    {
        Default();
        return FALSE;
    }
    GetSel(nStart, nEnd);
    GetGroupBounds(nGroupStart, nGroupEnd, nStart, TRUE);
    if (nGroupStart < 0 || nStart < nGroupStart || nEnd > nGroupEnd)
    {
        Beep();
        if (nGroupStart >= 0)
            SetSel(nGroupStart, nGroupEnd);
        return FALSE;
    }
    return TRUE;
}

void CORXMaskEdit::RemoveSelection(int nStart, int nEnd, int nGroupEnd)
{
    const int nRunEnd = RunEnd(nStart, nGroupEnd);
    if (nEnd > nRunEnd)
    {
        Beep();
        SetSel(nStart, nRunEnd);
        return;
    }
    RemoveFromRun(nStart, nEnd - nStart, nRunEnd);
}

void CORXMaskEdit::OnCharDelete()
{
    int nStart, nEnd, nGroupStart, nGroupEnd;
    if (!BeginRemoval(nStart, nEnd, nGroupStart, nGroupEnd))
        return;
    if (nStart == nEnd)
    {
        if (nStart == nGroupEnd)
        {
            Beep();
            return;
        }
        // Delete on an empty selection removes the character at the caret from its run.
        RemoveFromRun(nStart, 1, RunEnd(nStart, nGroupEnd));
        return;
    }
    RemoveSelection(nStart, nEnd, nGroupEnd);
}

void CORXMaskEdit::OnCharBackspace()
{
    int nStart, nEnd, nGroupStart, nGroupEnd;
    if (!BeginRemoval(nStart, nEnd, nGroupStart, nGroupEnd))
        return;
    if (nStart != nEnd)
    {
        RemoveSelection(nStart, nEnd, nGroupEnd);
        return;
    }
    // Backspace at a group's start deletes nothing and moves the caret to the previous group's
    // end.
    if (nStart == nGroupStart)
    {
        int nPrevStart = -1, nPrevEnd = -1;
        if (nGroupStart > 0)
            GetGroupBounds(nPrevStart, nPrevEnd, nGroupStart - 1, FALSE);
        if (nPrevStart < 0 || nPrevEnd > nGroupStart)
            Beep();
        else
        {
            SetCaret(nPrevEnd);
            ScrollCaret();
        }
        return;
    }
    // The run of the character before the caret.
    int nRunStart = nStart - 1;
    // With "12/34" and the caret at 4, the run starting at 3 becomes "4_", giving "12/4_" with the
    // caret at 3.
    RemoveFromRun(nRunStart, 1, RunEnd(nRunStart, nGroupEnd));
}
