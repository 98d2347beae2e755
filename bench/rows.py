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
    reported: bool = False  # each side prints its own time ("seconds: S"), see run.py


ROWS: List[Row] = []


# ---- imaging: ours through bench/imaging_bench.cpp, each row against its peer as whole processes ----
import os as _os
import subprocess as _subprocess

_IMAGING = "{build}/bench/velloran_bench_imaging"
_PHOTO_24MP = (6000, 4000)
_TRAY_THUMBNAIL = 160  # px box of a tray thumbnail


def _imaging_bench(work):
    return _os.path.join(_os.path.dirname(work), "bench", "velloran_bench_imaging")


def _corpus_photo():
    corpus = _os.environ.get("VELLORAN_CORPUS") or _os.path.join(
        _os.path.dirname(_os.path.dirname(_os.path.dirname(_os.path.abspath(__file__)))), "shared", "corpus")
    path = _os.path.join(corpus, "exif-orientation", "Landscape_1.jpg")
    return path if _os.path.exists(path) else "-"  # without a corpus the bench draws its own scene


def _make_photo(work):
    photo = _os.path.join(work, "photo-24mp.jpg")
    if not _os.path.exists(photo):
        _subprocess.run([_imaging_bench(work), "make-photo", _corpus_photo(), photo,
                         str(_PHOTO_24MP[0]), str(_PHOTO_24MP[1])], check=True)


def _make_page(work):
    _make_photo(work)
    folder = _os.path.join(work, "page20")
    if not _os.path.exists(_os.path.join(folder, "page.raw")):
        _subprocess.run([_imaging_bench(work), "make-page", _os.path.join(work, "photo-24mp.jpg"), folder],
                        check=True)


ROWS += [
    Row("thumbnail-24mp",
        [_IMAGING, "thumbnail", "{work}/photo-24mp.jpg", "{work}/thumb-ours.jpg", str(_TRAY_THUMBNAIL)],
        ["vipsthumbnail", "{work}/photo-24mp.jpg", "--size", str(_TRAY_THUMBNAIL), "-o", "{work}/thumb-peer.jpg"],
        _make_photo),
    Row("decode-scaled",
        ["{build}/bench/velloran_bench_decode", "{work}/photo-24mp.jpg"],
        ["djpeg", "-scale", "1/4", "{work}/photo-24mp.jpg"],
        _make_photo),
    Row("stream-roundtrip",
        [_IMAGING, "stream-roundtrip", "{work}/page20"],
        [_IMAGING, "png-roundtrip", "{work}/page20"],
        _make_page),
]

# colour-preview: one whitening step (20) through the colour dialog's preview chain on the 24 MP photo
# as the dialog loads it (1200-pixel cap, then the 600-pixel preview), PNG in and out, against vips
# mapping the same picture through the same 256-entry table (goal: ratio <= 1.5).
def _make_colour_preview(work):
    _make_photo(work)
    if not _os.path.exists(_os.path.join(work, "preview-600.png")):
        _subprocess.run([_imaging_bench(work), "colour-setup", _os.path.join(work, "photo-24mp.jpg"),
                         _os.path.join(work, "preview-600.png"), _os.path.join(work, "lut.png")], check=True)


ROWS.append(Row("colour-preview",
                [_IMAGING, "colour-preview", "{work}/preview-600.png", "{work}/out.png", "20"],
                ["vips", "maplut", "{work}/preview-600.png", "{work}/out-peer.png", "{work}/lut.png"],
                _make_colour_preview))

# colour-step-big: 50 slider steps of the colour dialog (each a new brightness over contrast,
# saturation and whitening, with the view repainted) on the 24 MP photo in a layer whose picture is
# 9000 x 6000, against the same 50 steps with a layer of the size of the picture the view shows; each
# side reports the time of its steps, its opening left out (goal: ratio <= 1.5).
_COLOUR_STEP = "{build}/bench/colour_step_bench"
ROWS.append(Row("colour-step-big",
                [_COLOUR_STEP, "{work}/photo-24mp.jpg", "9000x6000", "50"],
                [_COLOUR_STEP, "{work}/photo-24mp.jpg", "view", "50"],
                _make_photo, reported=True))

# colour-step-zoomed: the same 50 steps on the 9000 x 6000 layer with the view at its most zoom (230 per
# cent), where the preview holds the part of the photo that shows, against the same steps at the fit
# (goal: ratio <= 1.5).
ROWS.append(Row("colour-step-zoomed",
                [_COLOUR_STEP, "{work}/photo-24mp.jpg", "9000x6000", "50", "most"],
                [_COLOUR_STEP, "{work}/photo-24mp.jpg", "9000x6000", "50", "fit"],
                _make_photo, reported=True))

# png-decode: the PngSuite files through our own PNG path against Qt's PNG decoder, in one run each.
_CORPUS = os.environ.get("VELLORAN_CORPUS",
                         os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "corpus"))
ROWS.append(Row("png-decode",
                ours=["{build}/bench/png_decode", "ours", "40", os.path.join(_CORPUS, "pngsuite")],
                peer=["{build}/bench/png_decode", "qt", "40", os.path.join(_CORPUS, "pngsuite")]))

# gif-decode: GIFs made from the PngSuite's good files (each enlarged eight times, so that their pixels
# and not the files' opening are timed) through our photo decoder against Qt's GIF decoder (goal:
# ratio <= 1.5).
def _make_gifs(work):
    folder = _os.path.join(work, "gifs")
    if _os.path.exists(_os.path.join(folder, "done")):
        return
    _os.makedirs(folder, exist_ok=True)
    suite = _os.path.join(_CORPUS, "pngsuite")
    for name in sorted(_os.listdir(suite)):
        if not name.endswith(".png") or name.startswith("x"):
            continue
        _subprocess.run(["convert", _os.path.join(suite, name), "-scale", "800%",
                         _os.path.join(folder, name[:-4] + ".gif")], check=True)
    open(_os.path.join(folder, "done"), "w").close()


ROWS.append(Row("gif-decode",
                ours=["{build}/bench/gif_decode", "ours", "20", "{work}/gifs"],
                peer=["{build}/bench/gif_decode", "qt", "20", "{work}/gifs"],
                setup=_make_gifs))

# ---- the product document: a photo book packed for its order, and a long work opened ----
# pack-40-pages: the upload package of a photo book of 40 spreads, against its floor (each photo decoded at
# the scale its print needs, brought to its print size and encoded as JPEG 90) spread over all cores, one
# page per core at a time, as the package's own print blocks are (goal: ratio <= 1.5, and its peak too).
_DOCUMENT = "{build}/bench/velloran_bench_document"


def _make_work(pages):
    def setup(work):
        _make_photo(work)
        folder = _os.path.join(work, "work%d" % pages)
        if not _os.path.exists(_os.path.join(folder, "book.wrk")):
            _subprocess.run([_os.path.join(_os.path.dirname(work), "bench", "velloran_bench_document"),
                             "make-work", folder, _os.path.join(work, "photo-24mp.jpg"), str(pages)], check=True)
    return setup


ROWS += [
    Row("pack-40-pages", [_DOCUMENT, "pack", "{work}/work40"], [_DOCUMENT, "pack-floor", "{work}/work40"],
        _make_work(40)),
    Row("open-100-pages", [_DOCUMENT, "open", "{work}/work100"], [_DOCUMENT, "open-floor", "{work}/work100"],
        _make_work(100)),
]

# drag-frame: the page editor's view repainting what one drag step of a photo changed, on a spread of
# 20 layers, against one blit of the page picture at the size it is shown; both in the same widget
# repaint, REPEAT times after the same page is built (goal: ratio <= 1.5).
_DRAG_FRAME_REPEAT = "10000"
ROWS.append(Row("drag-frame",
                ours=["{build}/bench/drag_frame", "ours", _DRAG_FRAME_REPEAT],
                peer=["{build}/bench/drag_frame", "peer", _DRAG_FRAME_REPEAT]))

# chooser-1000: the photo chooser lists a folder of 1000 photos and runs until every thumbnail is
# shown, against vipsthumbnail making thumbnails of the same folder on all cores (batches of files
# shared out by xargs), in one run each.
_CHOOSER = "{build}/bench/chooser_bench"
_CHOOSER_PHOTOS = 1000
_CHOOSER_PHOTO_SIZE = (2048, 1536)  # about 3 megapixels, some 400 KiB each
_CHOOSER_THUMBNAIL = 160


def _make_chooser_folder(work):
    folder = _os.path.join(work, "chooser1000")
    if len([n for n in (_os.listdir(folder) if _os.path.isdir(folder) else []) if n.endswith(".jpg")]) != _CHOOSER_PHOTOS:
        _subprocess.run([_os.path.join(_os.path.dirname(work), "bench", "chooser_bench"), "make-folder", folder,
                         str(_CHOOSER_PHOTOS), str(_CHOOSER_PHOTO_SIZE[0]), str(_CHOOSER_PHOTO_SIZE[1])], check=True)
    _os.makedirs(_os.path.join(work, "chooser1000-peer"), exist_ok=True)


ROWS.append(Row("chooser-1000",
                ours=[_CHOOSER, "chooser", "{work}/chooser1000"],
                peer=["sh", "-c", "ls {work}/chooser1000/*.jpg | xargs -P \"$(nproc)\" -n 25 vipsthumbnail --size "
                      + str(_CHOOSER_THUMBNAIL) + " -o {work}/chooser1000-peer/%s.jpg"],
                setup=_make_chooser_folder))

# chooser-big-progressive: the photo chooser lists a folder of 8 progressive photos of 12000 x 9000
# (libjpeg keeps every coefficient of each, some 324 MB, at any scale) and runs until every thumbnail
# is shown, against the same with one decoder thread; its decodes share the memory budget (goals:
# ratio <= 0.7, peak ratio <= 3).
_BIG_PROGRESSIVE_PHOTOS = 8
_BIG_PROGRESSIVE_SIZE = (12000, 9000)


def _make_big_progressive_folder(work):
    folder = _os.path.join(work, "chooser-big-progressive")
    if len([n for n in (_os.listdir(folder) if _os.path.isdir(folder) else []) if n.endswith(".jpg")]) != \
            _BIG_PROGRESSIVE_PHOTOS:
        _subprocess.run([_os.path.join(_os.path.dirname(work), "bench", "chooser_bench"), "make-folder", folder,
                         str(_BIG_PROGRESSIVE_PHOTOS), str(_BIG_PROGRESSIVE_SIZE[0]), str(_BIG_PROGRESSIVE_SIZE[1]),
                         "progressive"], check=True)


ROWS.append(Row("chooser-big-progressive",
                ours=[_CHOOSER, "chooser", "{work}/chooser-big-progressive"],
                peer=[_CHOOSER, "chooser", "{work}/chooser-big-progressive", "one-decoder"],
                setup=_make_big_progressive_folder))

# chooser-big-mixed: the photo chooser lists a folder of 4 progressive photos of 12000 x 9000, 4 more
# cut to 85 per cent of their bytes (their end marker gone: each fails its decode and is checked by a
# second one, which keeps every coefficient too) and 4 16-bit PNGs of 8000 x 6000 (read at 8 bytes a
# pixel, then converted), and runs until every thumbnail is shown or marked, against the same with one
# decoder thread; every decode, the checks' too, shares the memory budget (goals: ratio <= 0.7, peak
# ratio <= 3).
_MIXED_EACH = 4
_MIXED_PNG_SIZE = (8000, 6000)


def _make_big_mixed_folder(work):
    folder = _os.path.join(work, "chooser-big-mixed")
    names = _os.listdir(folder) if _os.path.isdir(folder) else []
    if len([n for n in names if n.endswith(".jpg") or n.endswith(".png")]) != 3 * _MIXED_EACH:
        _subprocess.run([_os.path.join(_os.path.dirname(work), "bench", "chooser_bench"), "make-mixed", folder,
                         str(_MIXED_EACH), str(_BIG_PROGRESSIVE_SIZE[0]), str(_BIG_PROGRESSIVE_SIZE[1]),
                         str(_MIXED_PNG_SIZE[0]), str(_MIXED_PNG_SIZE[1])], check=True)


ROWS.append(Row("chooser-big-mixed",
                ours=[_CHOOSER, "chooser", "{work}/chooser-big-mixed"],
                peer=[_CHOOSER, "chooser", "{work}/chooser-big-mixed", "one-decoder"],
                setup=_make_big_mixed_folder))

# tray-big-progressive: the editor's photo tab takes the 8 progressive photos of 12000 x 9000 into its
# tray and its full list, each list decoding them, and runs until both show every thumbnail, against
# the same with one decoder for both lists (one thread each, taking turns); both lists share the
# memory budget (goals: ratio <= 0.7, peak ratio <= 3).
ROWS.append(Row("tray-big-progressive",
                ours=[_CHOOSER, "tray", "{work}/chooser-big-progressive"],
                peer=[_CHOOSER, "tray", "{work}/chooser-big-progressive", "one-decoder"],
                setup=_make_big_progressive_folder))

# close-while-decoding: the photo chooser lists 12 progressive photos of 12000 x 9000 and one of 16000 x
# 11000 (listed first) and is destroyed half a second later, while their decodes run; ours is the time
# its destructor takes (a list that goes stops its decodes, begun and waiting, and waits for none),
# against one decode of one of the 12000 x 9000 photos at 1/8 scale; each side reports its own seconds
# (goal: ratio <= 0.5; the peaks without a goal).
_CLOSE_PHOTOS = 12
_CLOSE_BIG_SIZE = (16000, 11000)
_CLOSE_AFTER_MS = 500


def _make_close_folder(work):
    folder = _os.path.join(work, "close-while-decoding")
    if len([n for n in (_os.listdir(folder) if _os.path.isdir(folder) else []) if n.endswith(".jpg")]) != \
            _CLOSE_PHOTOS + 1:
        _subprocess.run([_os.path.join(_os.path.dirname(work), "bench", "chooser_bench"), "make-close", folder,
                         str(_CLOSE_PHOTOS), str(_BIG_PROGRESSIVE_SIZE[0]), str(_BIG_PROGRESSIVE_SIZE[1]),
                         str(_CLOSE_BIG_SIZE[0]), str(_CLOSE_BIG_SIZE[1])], check=True)


ROWS.append(Row("close-while-decoding",
                ours=[_CHOOSER, "close", "{work}/close-while-decoding", str(_CLOSE_AFTER_MS)],
                peer=[_CHOOSER, "decode-eighth", "{work}/close-while-decoding/IMG_0000.jpg"],
                setup=_make_close_folder, reported=True))

# chooser-big-cut-73mb: the photo chooser lists 12 progressive photos of 12000 x 9000 with grain at
# quality 95 (some 73 MB each), cut to 85 per cent of their bytes (their end marker gone: each fails its
# decode and is checked by a second one), and runs until every one is marked, against the same with one
# decoder thread; each decode's share, the check's too, is taken before its file is read (goals: ratio
# <= 0.7, peak ratio <= 2.8, about the budget).
_CUT_PHOTOS = 12
_CUT_QUALITY = 95
_CUT_KEPT_PERCENT = 85


def _make_cut_folder(work):
    folder = _os.path.join(work, "chooser-big-cut-73mb")
    if len([n for n in (_os.listdir(folder) if _os.path.isdir(folder) else []) if n.endswith(".jpg")]) != _CUT_PHOTOS:
        _subprocess.run([_os.path.join(_os.path.dirname(work), "bench", "chooser_bench"), "make-cut", folder,
                         str(_CUT_PHOTOS), str(_BIG_PROGRESSIVE_SIZE[0]), str(_BIG_PROGRESSIVE_SIZE[1]),
                         str(_CUT_QUALITY), str(_CUT_KEPT_PERCENT)], check=True)


ROWS.append(Row("chooser-big-cut-73mb",
                ours=[_CHOOSER, "chooser", "{work}/chooser-big-cut-73mb"],
                peer=[_CHOOSER, "chooser", "{work}/chooser-big-cut-73mb", "one-decoder"],
                setup=_make_cut_folder))

# tray-big-16bit-tiff: the editor's photo tab takes two 16-bit RGB and two 16-bit RGBA TIFFs of 8000 x
# 6000 into its tray and its full list and runs until both show every thumbnail, against the same with
# one decoder for both lists; one such decode takes nearly the whole budget (goals: peak ratio <= 1.15,
# ratio <= 1.1).
_TIFF16_SIZE = (8000, 6000)


def _make_tiff16_folder(work):
    folder = _os.path.join(work, "tray-big-16bit-tiff")
    if len([n for n in (_os.listdir(folder) if _os.path.isdir(folder) else []) if n.endswith(".tif")]) != 4:
        _subprocess.run([_os.path.join(_os.path.dirname(work), "bench", "chooser_bench"), "make-tiff16", folder,
                         str(_TIFF16_SIZE[0]), str(_TIFF16_SIZE[1])], check=True)


ROWS.append(Row("tray-big-16bit-tiff",
                ours=[_CHOOSER, "tray", "{work}/tray-big-16bit-tiff"],
                peer=[_CHOOSER, "tray", "{work}/tray-big-16bit-tiff", "one-decoder"],
                setup=_make_tiff16_folder))

# print-list-200: a print order of 200 camera photos of 12 megapixels (a quarter of them turned by
# their orientation tag) opened in the print list window at 1920 x 1080 until every thumbnail and the
# price list are shown, against vipsthumbnail cutting the same photos to the list's thumbnail square
# on all cores (the files shared out by xargs in one batch per core), in one run each (goal: ratio <=
# 1.0; its peak is reported without a goal, the peer's being one process of many). The centre crop is
# "--smartcrop centre" in the vipsthumbnail of our machines: there "--crop" is an old switch without
# a value, and "--crop centre" would read "centre" as a file name.
_PRINT_LIST = "{build}/bench/print_list_bench"
_PRINT_PHOTOS = 200
_PRINT_PHOTO_SIZE = (4000, 3000)
# The list's thumbnail side in a 1920-pixel window: the list is 1607 pixels wide beside the batch
# panel, which gives 8 columns of 194 at the slider's 200 (the bench fails if the window says other).
_PRINT_THUMBNAIL = 194


def _make_print_order(work):
    folder = _os.path.join(work, "print200")
    images = _os.path.join(folder, "image")
    have = [n for n in (_os.listdir(images) if _os.path.isdir(images) else []) if n.endswith(".jpg")]
    if len(have) != _PRINT_PHOTOS or not _os.path.exists(_os.path.join(folder, "prints.wrk")):
        _subprocess.run([_os.path.join(_os.path.dirname(work), "bench", "print_list_bench"), "make-order", folder,
                         str(_PRINT_PHOTOS), str(_PRINT_PHOTO_SIZE[0]), str(_PRINT_PHOTO_SIZE[1])], check=True)
    _os.makedirs(_os.path.join(work, "print200-peer"), exist_ok=True)


ROWS.append(Row("print-list-200",
                ours=[_PRINT_LIST, "list", "{work}/print200", str(_PRINT_THUMBNAIL)],
                peer=["sh", "-c", "ls {work}/print200/image/*.jpg | xargs -P \"$(nproc)\" -n \"$(( ("
                      + str(_PRINT_PHOTOS) + " + $(nproc) - 1) / $(nproc) ))\" vipsthumbnail --size "
                      + "%dx%d --smartcrop centre -o {work}/print200-peer/%%s.jpg" % (_PRINT_THUMBNAIL, _PRINT_THUMBNAIL)],
                setup=_make_print_order))


# print-list-stall: the print list window opening an order of 12 progressive photos of 12000 x 9000
# (quality 90; libjpeg keeps every coefficient of each at any scale, so that their decodes share the
# budget three or four at a time) until every thumbnail is shown; ours is the longest time its UI
# thread does not answer meanwhile (the largest gap between the ticks of a timer on the UI thread, from
# before the window is made), the peer one decode of the first of those photos at 1/8 scale by djpeg,
# timed around it; each side reports its own seconds (goal: ratio <= 0.5; the peak is reported
# without a goal).
_PRINT_STALL_PHOTOS = 12
_PRINT_STALL_SIZE = (12000, 9000)


def _make_print_stall_order(work):
    folder = _os.path.join(work, "print-stall")
    images = _os.path.join(folder, "image")
    have = [n for n in (_os.listdir(images) if _os.path.isdir(images) else []) if n.endswith(".jpg")]
    if len(have) != _PRINT_STALL_PHOTOS or not _os.path.exists(_os.path.join(folder, "prints.wrk")):
        _subprocess.run([_os.path.join(_os.path.dirname(work), "bench", "print_list_bench"), "make-order", folder,
                         str(_PRINT_STALL_PHOTOS), str(_PRINT_STALL_SIZE[0]), str(_PRINT_STALL_SIZE[1]),
                         "progressive"], check=True)


ROWS.append(Row("print-list-stall",
                ours=[_PRINT_LIST, "stall", "{work}/print-stall"],
                peer=["sh", "-c", "set -- {work}/print-stall/image/*IMG_0000.jpg; s=$(date +%s%N); "
                      "djpeg -scale 1/8 \"$1\" > /dev/null || exit 1; e=$(date +%s%N); "
                      "echo \"seconds: $(( (e - s) / 1000 ))e-6\""],
                setup=_make_print_stall_order, reported=True))

# movie-frame: the movie player turning the pages of a photo book's page-flip movie (made by the book's
# own export member from a 40-spread work): REPEAT frames of turns at 1920x1080 in quality "Best",
# each turn's position stepping evenly from 0 to 1, against REPEAT blits of a 1920x1080 page picture
# in the same widget's repaint; both load the movie once (goal: ratio <= 3).
_MOVIE_FRAME = "{build}/bench/movie_frame"
_MOVIE_FRAME_REPEAT = "2000"


def _make_movie(work):
    _make_work(40)(work)
    out = _os.path.join(work, "movie40")
    if not _os.path.exists(_os.path.join(out, "Photo", "pagedata.xml")):
        _subprocess.run([_os.path.join(_os.path.dirname(work), "bench", "velloran_bench_document"),
                         "make-movie", _os.path.join(work, "work40"), out], check=True)


ROWS.append(Row("movie-frame",
                ours=[_MOVIE_FRAME, "ours", _MOVIE_FRAME_REPEAT, "{work}/movie40/Photo/pagedata.xml"],
                peer=[_MOVIE_FRAME, "peer", _MOVIE_FRAME_REPEAT, "{work}/movie40/Photo/pagedata.xml"],
                setup=_make_movie))

# movie-open-2000: a page-flip description that names one 6000x4000 JPEG on each of its 2000 pages
# (pages of 1200x800) read as Sollenwick and the e-album player read one (bench/movie_open.cpp), against
# djpeg decoding that picture once at the smallest scale M/8 whose output covers the page size (goal:
# ratio <= 3).
_MOVIE_OPEN_PAGES = 2000
_MOVIE_OPEN_PAGE = (1200, 800)
_MOVIE_OPEN_SCALE = max(-(-8 * _MOVIE_OPEN_PAGE[0] // _PHOTO_24MP[0]), -(-8 * _MOVIE_OPEN_PAGE[1] // _PHOTO_24MP[1]))


def _make_movie_open(work):
    _make_photo(work)
    folder = _os.path.join(work, "movie-open-%d" % _MOVIE_OPEN_PAGES, "Photo")
    description = _os.path.join(folder, "pagedata.xml")
    if _os.path.exists(description):
        return
    _os.makedirs(folder, exist_ok=True)
    with open(_os.path.join(work, "photo-24mp.jpg"), "rb") as source, \
            open(_os.path.join(folder, "photo.jpg"), "wb") as target:
        target.write(source.read())
    pages = "".join('<PageData PageFile="Photo/photo.jpg" TearOff="false"/>' for _ in range(_MOVIE_OPEN_PAGES))
    with open(description, "w") as out:
        out.write('<PageflipDataSet><Settings PageWidth="%d" PageHeight="%d"/><PageOrder>%s</PageOrder>'
                  '</PageflipDataSet>' % (_MOVIE_OPEN_PAGE[0], _MOVIE_OPEN_PAGE[1], pages))


ROWS.append(Row("movie-open-2000",
                ours=["{build}/bench/movie_open", "{work}/movie-open-%d/Photo/pagedata.xml" % _MOVIE_OPEN_PAGES],
                peer=["djpeg", "-scale", "%d/8" % _MOVIE_OPEN_SCALE, "-outfile", "/dev/null",
                      "{work}/photo-24mp.jpg"],
                setup=_make_movie_open))
