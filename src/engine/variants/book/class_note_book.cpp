#include "engine/variants/book/class_note_book.h"
