#include "services/zub_ads_manager.h"
