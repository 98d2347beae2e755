#include "engine/variants/book/class_minialbum.h"
