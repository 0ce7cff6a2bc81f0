#include "pp/play/kitchen_play.h"
