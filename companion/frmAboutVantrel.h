#pragma once

// Shows the About box modally; returns once the user has closed it.
void ShowAboutBox();
