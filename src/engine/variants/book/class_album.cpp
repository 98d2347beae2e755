#include "engine/variants/book/class_album.h"
