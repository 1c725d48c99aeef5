; The Windows installer: the program and the technician's guide, a Start-menu
; folder under the program's Chinese name with an entry for each, and an
; uninstaller that takes all of it away again. Built by the "installer"
; target with PROGRAM, LICENSE, NOTICES, GUIDE, ICON, VERSION and OUTFILE
; defined. The licence page shows the notices: the program's licence and those
; of what it links in. A 32-bit installer of a 32-bit program: on 64-bit
; Windows both go under the 32-bit Program Files.
Unicode true
Target x86-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "WinVer.nsh"

!define DISPLAY_NAME "砂浆配合比计算"
; GUIDE_NAME, the guide's name in every edition without its .html, comes
; from the build (packaging/editions.tsv).
!define MENU_FOLDER "$SMPROGRAMS\${DISPLAY_NAME}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrasil"

Name "${DISPLAY_NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Vendrasil"
RequestExecutionLevel admin
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${DISPLAY_NAME} (Vendrasil)"
VIAddVersionKey /LANG=2052 "FileDescription" "${DISPLAY_NAME}安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Copyright 2026 The Vendrasil developers (MIT)"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The notices open with a Chinese summary; the licences themselves follow in English.
!define MUI_LICENSEPAGE_TEXT_TOP "请阅读本程序的许可证与声明：开头是中文摘要，后面是各项许可证的英文原文。"
; The stock Chinese text names a button 我同意 that the page calls 我接受.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "接受以上条款，请点击“我接受”继续安装；不接受，请点击“取消”。"
!insertmacro MUI_PAGE_LICENSE "${NOTICES}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; The program runs on Windows 7 SP1 and later; on anything older it would
; not start, so nothing is installed there.
!macro RefuseOldWindows
    MessageBox MB_OK|MB_ICONSTOP "${DISPLAY_NAME}需要 Windows 7 SP1 或更新的 Windows（不支持 Windows XP 和 Windows Vista）。$\r$\n在 Windows 7 上请先安装 Service Pack 1（SP1），再运行本安装程序。$\r$\n$\r$\n本次没有安装任何内容。" /SD IDOK
    Abort
!macroend
Function .onInit
    ${IfNot} ${AtLeastWin7}
        !insertmacro RefuseOldWindows
    ${ElseIf} ${IsWin7}
    ${AndIf} ${AtMostServicePack} 0
        !insertmacro RefuseOldWindows
    ${EndIf}
FunctionEnd

Section
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "/oname=vendrasil.exe" "${PROGRAM}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    File "/oname=THIRD-PARTY-NOTICES.txt" "${NOTICES}"
    File "/oname=${GUIDE_NAME}.html" "${GUIDE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; An earlier installer put the program's entry straight into Programs.
    Delete "$SMPROGRAMS\${DISPLAY_NAME}.lnk"
    CreateDirectory "${MENU_FOLDER}"
    CreateShortcut "${MENU_FOLDER}\${DISPLAY_NAME}.lnk" "$INSTDIR\vendrasil.exe"
    CreateShortcut "${MENU_FOLDER}\${GUIDE_NAME}.lnk" "$INSTDIR\${GUIDE_NAME}.html"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME} (Vendrasil)"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vendrasil.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Vendrasil developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "${MENU_FOLDER}\${DISPLAY_NAME}.lnk"
    Delete "${MENU_FOLDER}\${GUIDE_NAME}.lnk"
    RMDir "${MENU_FOLDER}"
    Delete "$INSTDIR\vendrasil.exe"
    Delete "$INSTDIR\${GUIDE_NAME}.html"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
