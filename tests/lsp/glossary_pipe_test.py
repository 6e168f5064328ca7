"""quilmar-lsp with the user's glossary: a meaning added by quilmar-dict add comes first,
marked as the user's in the hover and as "source": "glossary" in the look-up command; a
glossary with a syntax error is named in one line on standard error and the bundled
dictionary answers as before. The programs run from a temporary copy, whose folder a copy
outside an installation takes as the user's directory.
Usage: glossary_pipe_test.py QUILMAR_LSP QUILMAR_DICT QUILMAR.DCT"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_pipe import LspPipe  # noqa: E402

SERVER, COMPILER, DICTIONARY = sys.argv[1], sys.argv[2], sys.argv[3]
URI = "file:///tmp/draft.md"


class GlossaryPipe(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quilmar-lsp-glossary-")
        for path in (SERVER, COMPILER, DICTIONARY):
            shutil.copy(path, self.dir)
        self.server = os.path.join(self.dir, "quilmar-lsp")
        self.add("--en", "ice cream", "--fr", "glace", "--es", "helado", "--de", "Speiseeis", "--it", "gelato")
        self.add("--en", "house", "--fr", "bicoque")
        self.lsp = None

    def tearDown(self):
        if self.lsp:
            self.lsp.stop()
        shutil.rmtree(self.dir)

    def add(self, *words):
        subprocess.run([os.path.join(self.dir, "quilmar-dict"), "add", *words], check=True, stdout=subprocess.DEVNULL)

    def start(self):
        self.lsp = LspPipe([self.server])
        self.lsp.request("initialize", {"processId": os.getpid(), "capabilities": {}})
        self.lsp.notify("initialized", {})
        self.lsp.notify("textDocument/didOpen", {"textDocument": {
            "uri": URI, "languageId": "markdown", "version": 1, "text": "The old house.\n"}})

    def hover(self):
        return self.lsp.request("textDocument/hover", {
            "textDocument": {"uri": URI}, "position": {"line": 0, "character": 9}})["result"]["contents"]["value"]

    def look_up(self, word):
        return self.lsp.request("workspace/executeCommand", {
            "command": "quilmar.lookup", "arguments": [word, "en", "en"]})["result"]

    def test_the_glossarys_meaning_comes_first_marked_as_the_users(self):
        self.start()
        results = self.look_up("ice cream")["results"]
        self.assertEqual(results[0]["source"], "glossary")
        self.assertEqual([r["translation"] for r in results[0]["rows"]],
                         ["ice cream", "glace", "helado", "Speiseeis", "gelato"])
        house = self.look_up("house")["results"]
        self.assertEqual([r["source"] for r in house[:2]], ["glossary", "bundled"])
        self.assertEqual(house[1]["rows"][1]["translation"], "maison")
        markdown = self.hover()
        first, _, rest = markdown.partition("---")
        self.assertIn("\\[your glossary\\]", first)
        self.assertIn("bicoque", first)
        self.assertIn("maison", rest)

    def test_a_glossary_with_a_syntax_error_is_named_and_the_bundled_one_answers(self):
        with open(os.path.join(self.dir, "glossary", "meanings.tsv"), "a") as source:
            source.write("2\tbroken\n")
        # Started with its error stream kept.
        process = subprocess.Popen([self.server], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        self.lsp = LspPipe.__new__(LspPipe)
        self.lsp.process, self.lsp.next_id = process, 0
        self.lsp.request("initialize", {"processId": os.getpid(), "capabilities": {}})
        house = self.look_up("house")["results"]
        self.assertEqual({r["source"] for r in house}, {"bundled"})
        self.assertEqual(house[0]["rows"][1]["translation"], "maison")
        process.stdin.close()
        process.wait(timeout=10)
        errors = process.stderr.read().decode().splitlines()
        process.stderr.close()
        process.stdout.close()
        self.lsp = None
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("your glossary is not used:", errors[0])
        self.assertIn("meanings.tsv:4", errors[0])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
