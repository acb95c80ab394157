// Nothing this test program saves reaches the user's own data folder.
#include "support/ServicesTestSupport.h"

CHUTE_TEST_DATA_FOLDER();
