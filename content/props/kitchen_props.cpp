#include "content/props/props.h"
