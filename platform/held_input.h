// Inside the window family: input that comes while earlier input still waits in the queue is
// held back, and handed on when the program asks for a message and none of that earlier input is
// left. Keys typed ahead so reach the window that has the focus by then (the box an earlier key
// opened), as Windows hands out the input of its system queue only when it is taken.
#pragma once

// Hands held input on, in its order, until some of it has become a queued message or none is
// left; starts holding at its first call. The message queue calls it whenever the program asks
// for a message.
void ReleaseHeldInput();

// Whether a key, pointer or command message waits in the posted-message queue
// (message_queue.cpp).
bool InputMessageQueued();
