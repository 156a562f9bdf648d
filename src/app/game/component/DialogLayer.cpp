#include "app/game/component/DialogLayer.h"
