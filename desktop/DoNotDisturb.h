#pragma once

// Whether Windows says the user must not be disturbed now: busy with a full-screen program, a Direct3D game in full
// screen, a presentation, or in the quiet time after a first logon (SHQueryUserNotificationState); or, where Windows
// has it (11), Do Not Disturb or Focus, which let through only priority notifications or only alarms (the user's
// notification mode). False where Windows cannot tell.
bool UserMustNotBeDisturbed() noexcept;

// The current user's notification mode where Windows has it: 0 unrestricted, 1 priority only, 2 alarms only; -1 where
// this Windows has no such mode or cannot say. Asked of Windows.UI.Notifications' ToastNotificationManager, reached
// through combase.dll from the system folder, with COM started on the calling thread for the time of the question.
int UserNotificationMode() noexcept;
