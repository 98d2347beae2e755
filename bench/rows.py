"""The benchmark rows; see run.py for their form."""
from dataclasses import dataclass
from typing import Callable, List, Optional


@dataclass
class Row:
    name: str
    ours: List[str]
    peer: List[str]
    setup: Optional[Callable[[str], None]] = None


ROWS: List[Row] = []
