#include "engine/variants/sheet/sheet_document.h"
