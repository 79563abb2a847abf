// Standard command, window, string and prompt ids of the framework, for programs and resources.
#ifndef VELMORA_AFXRES_H
#define VELMORA_AFXRES_H

#ifndef IDC_STATIC
// Defined only when no earlier header has defined it, so an existing definition is kept; -1 lies
// outside every id range in this header.
#define IDC_STATIC (-1)
#endif

// Separator for status bars and menus
#define ID_SEPARATOR 0

// File commands
#define ID_FILE_NEW           0xE100
// The file commands run one after another from ID_FILE_NEW at 0xE100 to ID_FILE_SEND_MAIL at
// 0xE10C, and the recent-file block starts at 0xE110.
#define ID_FILE_OPEN          0xE101
#define ID_FILE_CLOSE         0xE102
#define ID_FILE_SAVE          0xE103
#define ID_FILE_SAVE_AS       0xE104
#define ID_FILE_PAGE_SETUP    0xE105
#define ID_FILE_PRINT_SETUP   0xE106
#define ID_FILE_PRINT         0xE107
#define ID_FILE_PRINT_DIRECT  0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_FILE_UPDATE        0xE10A
#define ID_FILE_SAVE_COPY_AS  0xE10B
#define ID_FILE_SEND_MAIL     0xE10C
// ID_FILE_MRU_FIRST shares 0xE110 with ID_FILE_MRU_FILE1, and ID_FILE_MRU_LAST shares 0xE11F with
// ID_FILE_MRU_FILE16, so the range holds 16 ids and entry n is ID_FILE_MRU_FIRST + n - 1: FILE5 is
// 0xE110 + 4 = 0xE114.
#define ID_FILE_MRU_FIRST     0xE110
#define ID_FILE_MRU_FILE1     0xE110
#define ID_FILE_MRU_FILE2     0xE111
#define ID_FILE_MRU_FILE3     0xE112
#define ID_FILE_MRU_FILE4     0xE113
#define ID_FILE_MRU_FILE5     0xE114
#define ID_FILE_MRU_FILE6     0xE115
#define ID_FILE_MRU_FILE7     0xE116
#define ID_FILE_MRU_FILE8     0xE117
#define ID_FILE_MRU_FILE9     0xE118
#define ID_FILE_MRU_FILE10    0xE119
#define ID_FILE_MRU_FILE11    0xE11A
#define ID_FILE_MRU_FILE12    0xE11B
#define ID_FILE_MRU_FILE13    0xE11C
#define ID_FILE_MRU_FILE14    0xE11D
#define ID_FILE_MRU_FILE15    0xE11E
#define ID_FILE_MRU_FILE16    0xE11F
#define ID_FILE_MRU_LAST      0xE11F

// Edit commands
#define ID_EDIT_CLEAR         0xE120
// The edit commands follow at 0xE120 to 0xE12C, just above the last recent-file id 0xE11F, so the
// two blocks do not overlap.
#define ID_EDIT_CLEAR_ALL     0xE121
#define ID_EDIT_COPY          0xE122
#define ID_EDIT_CUT           0xE123
#define ID_EDIT_FIND          0xE124
#define ID_EDIT_PASTE         0xE125
#define ID_EDIT_PASTE_LINK    0xE126
#define ID_EDIT_PASTE_SPECIAL 0xE127
#define ID_EDIT_REPEAT        0xE128
#define ID_EDIT_REPLACE       0xE129
#define ID_EDIT_SELECT_ALL    0xE12A
#define ID_EDIT_UNDO          0xE12B
#define ID_EDIT_REDO          0xE12C

// Window commands
#define ID_WINDOW_NEW          0xE130
// Every window command lies inside AFX_IDM_WINDOW_FIRST..AFX_IDM_WINDOW_LAST (0xE130..0xE13F), a
// block of 16 ids of which six are used here.
#define ID_WINDOW_ARRANGE      0xE131
#define ID_WINDOW_CASCADE      0xE132
#define ID_WINDOW_TILE_HORZ    0xE133
#define ID_WINDOW_TILE_VERT    0xE134
#define ID_WINDOW_SPLIT        0xE135
// Equal to ID_WINDOW_NEW, so the window range begins at the first window command.
#define AFX_IDM_WINDOW_FIRST   0xE130
#define AFX_IDM_WINDOW_LAST    0xE13F
// At 0xFF00, above every other id in this header (the highest of the others is 0xF119), so it
// cannot collide with any of them.
#define AFX_IDM_FIRST_MDICHILD 0xFF00

// Help and application commands
#define ID_APP_ABOUT    0xE140
// The application and help commands take 0xE140 to 0xE147, between the window block and the pane
// commands at 0xE150.
#define ID_APP_EXIT     0xE141
#define ID_HELP_INDEX   0xE142
#define ID_HELP_FINDER  0xE143
#define ID_HELP_USING   0xE144
#define ID_CONTEXT_HELP 0xE145
#define ID_HELP         0xE146
#define ID_DEFAULT_HELP 0xE147

// Misc
#define ID_NEXT_PANE   0xE150
#define ID_PREV_PANE   0xE151
#define ID_FORMAT_FONT 0xE160

// OLE commands
#define ID_OLE_INSERT_NEW       0xE200
// The OLE verbs have a block of 16 ids, 0xE210 to 0xE21F, apart from the edit commands at 0xE200
// to 0xE204.
#define ID_OLE_EDIT_LINKS       0xE201
#define ID_OLE_EDIT_CONVERT     0xE202
#define ID_OLE_EDIT_CHANGE_ICON 0xE203
#define ID_OLE_EDIT_PROPERTIES  0xE204
#define ID_OLE_VERB_FIRST       0xE210
#define ID_OLE_VERB_LAST        0xE21F

// Print preview
#define AFX_ID_PREVIEW_CLOSE   0xE300
// The print preview commands run 0xE300 to 0xE306.
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT    0xE302
#define AFX_ID_PREVIEW_PREV    0xE303
#define AFX_ID_PREVIEW_PRINT   0xE304
#define AFX_ID_PREVIEW_ZOOMIN  0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306

// View commands and status bar indicators
#define ID_VIEW_TOOLBAR     0xE800
// ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR and ID_VIEW_REBAR hold the same values as AFX_IDW_TOOLBAR,
// AFX_IDW_STATUS_BAR and AFX_IDW_REBAR below; changing one side alone makes the pairs differ.
#define ID_VIEW_STATUS_BAR  0xE801
#define ID_VIEW_REBAR       0xE804
#define ID_VIEW_AUTOARRANGE 0xE805
// The keyboard-state indicators take 0xE700 to 0xE706, below the control bar range that starts at
// 0xE800.
#define ID_INDICATOR_EXT    0xE700
#define ID_INDICATOR_CAPS   0xE701
#define ID_INDICATOR_NUM    0xE702
#define ID_INDICATOR_SCRL   0xE703
#define ID_INDICATOR_OVR    0xE704
#define ID_INDICATOR_REC    0xE705
#define ID_INDICATOR_KANA   0xE706

// Dialog and property sheet buttons
#define ID_APPLY_NOW        0x3021
// These buttons sit in the 0x30xx range, far below the 0xE000 framework block; AFX_IDC_TAB_CONTROL
// at 0x3020 is one below ID_APPLY_NOW.
#define ID_WIZBACK          0x3023
#define ID_WIZNEXT          0x3024
#define ID_WIZFINISH        0x3025
#define AFX_IDC_TAB_CONTROL 0x3020

// Standard control bars and panes
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
// The range 0xE800..0xE8FF contains every AFX_IDW id from AFX_IDW_TOOLBAR through
// AFX_IDW_DOCKBAR_FLOAT, whose five dock bar ids run 0xE81B to 0xE81F.
#define AFX_IDW_CONTROLBAR_LAST  0xE8FF
#define AFX_IDW_TOOLBAR          0xE800
#define AFX_IDW_STATUS_BAR       0xE801
#define AFX_IDW_PREVIEW_BAR      0xE802
#define AFX_IDW_RESIZE_BAR       0xE803
#define AFX_IDW_REBAR            0xE804
#define AFX_IDW_DIALOGBAR        0xE805
#define AFX_IDW_DOCKBAR_TOP      0xE81B
#define AFX_IDW_DOCKBAR_LEFT     0xE81C
#define AFX_IDW_DOCKBAR_RIGHT    0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM   0xE81E
#define AFX_IDW_DOCKBAR_FLOAT    0xE81F
// The pane range spans 256 ids, 0xE900 to 0xE9FF.
#define AFX_IDW_PANE_FIRST       0xE900
#define AFX_IDW_PANE_LAST        0xE9FF
// The horizontal and vertical scroll bases are 0x10 apart, leaving 16 ids for each before the size
// box at 0xEA20 and AFX_IDW_PANE_SAVE at 0xEA21.
#define AFX_IDW_HSCROLL_FIRST    0xEA00
#define AFX_IDW_VSCROLL_FIRST    0xEA10
#define AFX_IDW_SIZE_BOX         0xEA20
#define AFX_IDW_PANE_SAVE        0xEA21

// Strings
#define AFX_IDS_APP_TITLE           0xE000
// The application strings occupy 0xE000 to 0xE005, below the first command id 0xE100.
#define AFX_IDS_IDLEMESSAGE         0xE001
#define AFX_IDS_HELPMODEMESSAGE     0xE002
#define AFX_IDS_APP_TITLE_EMBEDDING 0xE003
#define AFX_IDS_COMPANY_NAME        0xE004
#define AFX_IDS_OBJ_TITLE_INPLACE   0xE005
// AFX_IDS_SCFIRST equals AFX_IDS_SCSIZE; these strings run 0xEF00 to 0xEF06, then continue at
// 0xEF12 and 0xEF13, with AFX_IDS_MDICHILD at 0xEF1F.
#define AFX_IDS_SCFIRST             0xEF00
#define AFX_IDS_SCSIZE              0xEF00
#define AFX_IDS_SCMOVE              0xEF01
#define AFX_IDS_SCMINIMIZE          0xEF02
#define AFX_IDS_SCMAXIMIZE          0xEF03
#define AFX_IDS_SCNEXTWINDOW        0xEF04
#define AFX_IDS_SCPREVWINDOW        0xEF05
#define AFX_IDS_SCCLOSE             0xEF06
#define AFX_IDS_SCRESTORE           0xEF12
#define AFX_IDS_SCTASKLIST          0xEF13
#define AFX_IDS_MDICHILD            0xEF1F

// Prompts
#ifndef AFX_IDP_NO_ERROR_AVAILABLE
#define AFX_IDP_NO_ERROR_AVAILABLE 0xF020
#endif
#ifndef AFX_IDS_NOT_SUPPORTED_EXCEPTION
// Each prompt and exception string id is defined only if it is not defined already, so a header
// included earlier can set its own value; these take 0xF020 to 0xF024.
#define AFX_IDS_NOT_SUPPORTED_EXCEPTION 0xF021
#endif
#ifndef AFX_IDS_RESOURCE_EXCEPTION
#define AFX_IDS_RESOURCE_EXCEPTION 0xF022
#endif
#ifndef AFX_IDS_MEMORY_EXCEPTION
#define AFX_IDS_MEMORY_EXCEPTION 0xF023
#endif
#ifndef AFX_IDS_USER_EXCEPTION
#define AFX_IDS_USER_EXCEPTION 0xF024
#endif
#ifndef AFX_IDP_INVALID_FILENAME
// The document and file failure prompts take 0xF100 to 0xF10A.
#define AFX_IDP_INVALID_FILENAME 0xF100
#endif
#ifndef AFX_IDP_FAILED_TO_OPEN_DOC
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF101
#endif
#ifndef AFX_IDP_FAILED_TO_SAVE_DOC
#define AFX_IDP_FAILED_TO_SAVE_DOC 0xF102
#endif
#ifndef AFX_IDP_ASK_TO_SAVE
#define AFX_IDP_ASK_TO_SAVE 0xF103
#endif
#ifndef AFX_IDP_FAILED_TO_CREATE_DOC
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF104
#endif
#ifndef AFX_IDP_FILE_TOO_LARGE
#define AFX_IDP_FILE_TOO_LARGE 0xF105
#endif
#ifndef AFX_IDP_FAILED_TO_START_PRINT
#define AFX_IDP_FAILED_TO_START_PRINT 0xF106
#endif
#ifndef AFX_IDP_FAILED_TO_LAUNCH_HELP
#define AFX_IDP_FAILED_TO_LAUNCH_HELP 0xF107
#endif
#ifndef AFX_IDP_INTERNAL_FAILURE
#define AFX_IDP_INTERNAL_FAILURE 0xF108
#endif
#ifndef AFX_IDP_COMMAND_FAILURE
#define AFX_IDP_COMMAND_FAILURE 0xF109
#endif
#ifndef AFX_IDP_FAILED_MEMORY_ALLOC
#define AFX_IDP_FAILED_MEMORY_ALLOC 0xF10A
#endif
#ifndef AFX_IDP_PARSE_INT
// The whole parse block is guarded by AFX_IDP_PARSE_INT alone: a program that defines that one
// name gets none of the other nine, 0xF111 to 0xF119.
#define AFX_IDP_PARSE_INT          0xF110
#define AFX_IDP_PARSE_REAL         0xF111
#define AFX_IDP_PARSE_INT_RANGE    0xF112
#define AFX_IDP_PARSE_REAL_RANGE   0xF113
#define AFX_IDP_PARSE_STRING_SIZE  0xF114
#define AFX_IDP_PARSE_RADIO_BUTTON 0xF115
#define AFX_IDP_PARSE_BYTE         0xF116
#define AFX_IDP_PARSE_UINT         0xF117
#define AFX_IDP_PARSE_DATETIME     0xF118
#define AFX_IDP_PARSE_CURRENCY     0xF119
#endif

#endif // VELMORA_AFXRES_H
