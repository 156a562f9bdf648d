#include "app/game/component/LoadingLayer.h"
