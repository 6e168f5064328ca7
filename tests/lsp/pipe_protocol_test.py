"""quilmar-lsp over a pipe, as a client starts it: initialize, hover, a code action, the
look-up command, malformed and oversize messages, shutdown and exit.
Usage: pipe_protocol_test.py QUILMAR_LSP QUILMAR.DCT"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_pipe import LspPipe  # noqa: E402

SERVER, DICTIONARY = sys.argv[1], sys.argv[2]
URI = "file:///tmp/draft.md"
MAX_CONTENT_LENGTH = 8 << 20


class PipeProtocol(unittest.TestCase):
    def setUp(self):
        self.lsp = LspPipe([SERVER, "--dict", DICTIONARY, "--stdio"])

    def tearDown(self):
        self.lsp.stop()

    def start(self, options=None):
        reply = self.lsp.request("initialize", {"processId": os.getpid(), "capabilities": {},
                                                "initializationOptions": options or {}})
        self.assertIn("capabilities", reply["result"])
        self.lsp.notify("initialized", {})
        self.lsp.notify("textDocument/didOpen", {"textDocument": {
            "uri": URI, "languageId": "markdown", "version": 1, "text": "The old house.\n"}})

    def test_hover_and_code_action_then_shutdown_and_exit(self):
        self.start({"prompt": "French"})
        hover = self.lsp.request("textDocument/hover", {
            "textDocument": {"uri": URI}, "position": {"line": 0, "character": 9}})["result"]
        self.assertEqual(hover["range"], {"start": {"line": 0, "character": 8},
                                          "end": {"line": 0, "character": 13}})
        markdown = hover["contents"]["value"]
        self.assertIn("**house** (Anglais) · Résultat 1 sur", markdown)
        self.assertIn("- Français: **maison**", markdown)
        actions = self.lsp.request("textDocument/codeAction", {
            "textDocument": {"uri": URI},
            "range": {"start": {"line": 0, "character": 10}, "end": {"line": 0, "character": 10}},
            "context": {"diagnostics": []}})["result"]
        french = [a for a in actions if a["title"] == "Remplacer par Français : maison"]
        self.assertEqual(len(french), 1, [a["title"] for a in actions])
        self.assertEqual(french[0]["edit"]["changes"][URI][0]["newText"], "maison")
        looked_up = self.lsp.request("workspace/executeCommand", {
            "command": "quilmar.lookup", "arguments": ["maison", "fr", "en"]})["result"]
        self.assertEqual(looked_up["language"], "fr")
        self.assertEqual(looked_up["results"][0]["rows"][0]["translation"], "house")
        self.assertIsNone(self.lsp.request("shutdown")["result"])
        self.lsp.notify("exit")
        self.assertEqual(self.lsp.process.wait(timeout=10), 0)

    def test_malformed_and_oversize_messages_get_errors_and_the_server_goes_on(self):
        self.start()
        faults = [
            (b"Content-Length: 9\r\n\r\n{\"id\": 1,", -32700),                 # not JSON
            (b"Content-Length: 2\r\n\r\n[]", -32600),                          # a batch
            (b"Content-Type: text/plain\r\n\r\n", -32700),                     # no length
            (b"Content-Length: %d\r\n\r\n" % (MAX_CONTENT_LENGTH + 1)
             + b"x" * (MAX_CONTENT_LENGTH + 1), -32600),                       # too large
            (b"Content-Length: 4\r\n\r\n\"\xff\xfe\"", -32700),                # not UTF-8
        ]
        for data, code in faults:
            self.lsp.write_raw(data)
            reply = self.lsp.read()
            self.assertEqual(reply["error"]["code"], code, data[:40])
            self.assertIsNone(reply["id"])
        self.assertEqual(self.lsp.request("textDocument/rename", {})["error"]["code"], -32601)
        self.assertEqual(self.lsp.request("textDocument/hover", {"position": 3})["error"]["code"], -32602)
        # Still serving.
        hover = self.lsp.request("textDocument/hover", {
            "textDocument": {"uri": URI}, "position": {"line": 0, "character": 4}})
        self.assertIn("**old**", hover["result"]["contents"]["value"])

    def test_the_end_of_input_without_exit_ends_with_one(self):
        self.start()
        self.assertEqual(self.lsp.close(), 1)

    def test_a_missing_dictionary_is_named(self):
        self.lsp.stop()
        self.lsp = LspPipe([SERVER, "--dict", "/nonexistent/QUILMAR.DCT"])
        self.assertEqual(self.lsp.close(), 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
