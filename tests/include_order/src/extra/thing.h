// A folder the order does not know.
#pragma once
