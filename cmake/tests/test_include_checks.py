"""The include walls stop a planted upward include by every path that reaches past them."""
import contextlib
import importlib.util
import io
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def load(name, path):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


layers = load("CheckLayers", os.path.join(ROOT, "afx", "CheckLayers.py"))
paths = load("CheckIncludePaths", os.path.join(ROOT, "cmake", "CheckIncludePaths.py"))


def plant(root, files):
    for rel, text in files.items():
        full = os.path.join(root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def run(check, root):
    err = io.StringIO()
    with contextlib.redirect_stderr(err):
        return check.main(root), err.getvalue()


FRAMEWORK = {
    "afx.h": '#include "AfxCore.h"\n',
    "afxwin.h": '#include "afx.h"\n#include "windows/AfxWnd.h"\n',
    "core/AfxCore.h": "",
    "core/private/AfxCoreImpl.h": "",
    "gdi/AfxGdi.h": '#include "AfxCore.h"\n',
    "windows/AfxWnd.h": '#include "AfxGdi.h"\n',
    "windows/private/AfxWndImpl.h": "",
}


class LayerCheck(unittest.TestCase):
    def check(self, include, form='"%s"'):
        with tempfile.TemporaryDirectory() as root:
            plant(root, dict(FRAMEWORK, **{"core/AfxFile.cpp": "#include %s\n" % (form % include)}))
            return run(layers, root)

    def test_an_upward_include_fails_by_every_path(self):
        for include, form in [(i, '"%s"') for i in [
                "AfxWnd.h", "windows/AfxWnd.h", "../windows/AfxWnd.h", "./../windows/AfxWnd.h",
                "windows\\AfxWnd.h", "private/AfxWndImpl.h", "windows/private/AfxWndImpl.h",
                "afxwin.h", "../afxwin.h"]] + [("windows/AfxWnd.h", "<%s>"), ("afxwin.h", "<%s>")]:
            code, err = self.check(include, form)
            self.assertEqual(code, 1, include)
            self.assertIn("core/AfxFile.cpp includes %s" % include, err)
            self.assertIn("windows layer", err)

    def test_own_and_lower_layers_pass(self):
        for include in ["AfxCore.h", "private/AfxCoreImpl.h", "afx.h", "core/AfxCore.h", "windows.h"]:
            self.assertEqual(self.check(include), (0, ""), include)
        for include in ["windows.h", "afx.h", "sys/stat.h"]:
            self.assertEqual(self.check(include, "<%s>"), (0, ""), include)

    def test_the_framework_passes(self):
        self.assertEqual(run(layers, os.path.join(ROOT, "afx")), (0, ""))


class PathCheck(unittest.TestCase):
    def check(self, include, form='"%s"'):
        with tempfile.TemporaryDirectory() as root:
            plant(root, {
                "afx/windows/AfxWnd.h": "",
                "clock/alarms/ui/AlarmListDlg.h": "",
                "resources/velmora/resource.h": "",
                "clock/engine/Settings.cpp": "#include %s\n" % (form % include),
            })
            return run(paths, root)

    def test_a_header_named_by_a_folder_fails(self):
        for include, form in [(i, '"%s"') for i in [
                "ui/AlarmListDlg.h", "../alarms/ui/AlarmListDlg.h", "windows/AfxWnd.h",
                "/usr/include/stdio.h", "alarms\\ui\\AlarmListDlg.h", "velmora/missing.h"]] + [
                ("windows/AfxWnd.h", "<%s>"), ("ui/AlarmListDlg.h", "<%s>"), ("../alarms/ui/AlarmListDlg.h", "<%s>")]:
            code, err = self.check(include, form)
            self.assertEqual(code, 1, include)
            self.assertIn('clock/engine/Settings.cpp includes "%s"' % include, err)

    def test_a_header_alone_and_resource_ids_pass(self):
        for include in ["AlarmListDlg.h", "velmora/resource.h"]:
            self.assertEqual(self.check(include), (0, ""), include)
        for include in ["AlarmListDlg.h", "sys/stat.h", "gtest/gtest.h", "velmora/resource.h"]:
            self.assertEqual(self.check(include, "<%s>"), (0, ""), include)

    def test_the_tree_passes(self):
        self.assertEqual(run(paths, ROOT), (0, ""))


if __name__ == "__main__":
    unittest.main()
