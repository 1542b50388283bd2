#pragma once
// The player's gate pass (play --gate): from the main menu a parent tries every outward action
// of the app once with a wrong answer to the parental gate (nothing happens) and once with the
// right one (the action happens; headless, the outside opener only logs and records; the rating
// window, opened over the menu by a stored threshold already passed, and the news page's rating
// must open the store's review page of this app), and the news badge is checked to clear only
// after the news page has loaded. Depends on the app's
// boot, the frame loop and the services' gate, news page and outside opener.

namespace plat {
class FrameLoop;
}

// 0 when every check held, 1 otherwise (each check is printed).
int RunGatePass(plat::FrameLoop& loop);
