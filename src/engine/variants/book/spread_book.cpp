#include "engine/variants/book/spread_book.h"
