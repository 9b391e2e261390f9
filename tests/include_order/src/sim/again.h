// A name declared again in another folder's header.
#pragma once

extern int shell_state;
