"""The benchmark rows; see run.py for their form."""
import os
from dataclasses import dataclass
from typing import Callable, List, Optional


@dataclass
class Row:
    name: str
    ours: List[str]
    peer: List[str]
    setup: Optional[Callable[[str], None]] = None


ROWS: List[Row] = []


# png-decode: the PngSuite files through our own PNG path against Qt's PNG decoder, in one run each.
_CORPUS = os.environ.get("VELLORAN_CORPUS",
                         os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "corpus"))
ROWS.append(Row("png-decode",
                ours=["{build}/bench/png_decode", "ours", "40", os.path.join(_CORPUS, "pngsuite")],
                peer=["{build}/bench/png_decode", "qt", "40", os.path.join(_CORPUS, "pngsuite")]))
