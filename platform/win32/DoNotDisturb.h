#pragma once

// Whether Windows says the user must not be disturbed now: busy with a full-screen program, a Direct3D game in full
// screen, a presentation, or in the quiet time after a first logon (SHQueryUserNotificationState). False where Windows
// cannot tell.
bool UserMustNotBeDisturbed() noexcept;
