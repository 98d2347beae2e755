#include "engine/variants/book/class_magazine.h"
