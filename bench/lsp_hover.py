"""Hover latency of quilmar-lsp, driven over a pipe as an editor drives it, beside the
peer an editor plugin would otherwise run: one `quilmar-dict lookup --json --from any`
process per word.

The documents are the prose texts of tests/quality (five languages); every word of them
is hovered in turn (the server answers from the one engine it opened), and each hover's
time is taken from the request written to the reply read. The peer looks up every
tenth word, one process each. Prints the median, the 99th percentile and the slowest
hover, the peer's median, and their ratio.

Usage: lsp_hover.py QUILMAR_LSP QUILMAR_DICT QUILMAR.DCT PROSE_FILE..."""
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "lsp"))
from lsp_pipe import LspPipe  # noqa: E402

WORD = re.compile(r"[^\W\d_]+(?:['’-][^\W\d_]+)*")


def utf16_column(line, index):
    return len(line[:index].encode("utf-16-le")) // 2


def places(text):
    """(line, UTF-16 character, word) of every word of the text."""
    found = []
    for number, line in enumerate(text.split("\n")):
        for match in WORD.finditer(line):
            middle = match.start() + (match.end() - match.start()) // 2
            found.append((number, utf16_column(line, middle), match.group()))
    return found


def main():
    server, tool, dictionary, texts = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    lsp = LspPipe([server, "--dict", dictionary])
    lsp.request("initialize", {"processId": os.getpid(), "capabilities": {}})
    lsp.notify("initialized", {})
    hover_times, answered, words = [], 0, []
    for index, path in enumerate(texts):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        uri = "file:///bench/%d.txt" % index
        lsp.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": "plaintext", "version": 1, "text": text}})
        for line, character, word in places(text):
            start = time.perf_counter()
            reply = lsp.request("textDocument/hover", {
                "textDocument": {"uri": uri}, "position": {"line": line, "character": character}})
            hover_times.append(time.perf_counter() - start)
            answered += reply.get("result") is not None
            words.append(word)
    lsp.request("shutdown")
    lsp.notify("exit")
    lsp.close()

    peer_times = []
    for word in words[::10]:
        start = time.perf_counter()
        subprocess.run([tool, "lookup", "--json", "--from", "any", "--dict", dictionary, "--", word],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        peer_times.append(time.perf_counter() - start)

    hover_times.sort()
    median = statistics.median(hover_times)
    p99 = hover_times[int(len(hover_times) * 0.99)]
    peer = statistics.median(peer_times)
    ms = lambda s: "%.3f ms" % (s * 1000)  # noqa: E731
    print("hovers: %d words (%d with an answer)" % (len(hover_times), answered))
    print("quilmar-lsp hover:        median %s, 99th percentile %s, slowest %s"
          % (ms(median), ms(p99), ms(hover_times[-1])))
    print("peer, one quilmar-dict lookup --json process per word (%d words): median %s"
          % (len(peer_times), ms(peer)))
    print("ratio peer / hover (medians): %.1f" % (peer / median))
    print("goal: a hover answers in 5 ms or less: %s" % ("met" if p99 <= 0.005 else "NOT met (99th percentile)"))


if __name__ == "__main__":
    main()
