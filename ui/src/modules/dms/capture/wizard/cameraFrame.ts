// Whether the live picture holds a frame the camera delivered: a video whose stream has not sent
// one yet, or whose tracks have stopped, draws as an empty black picture.

/** How long a capture waits for the camera's first frame. */
export const FRAME_BOUND_MS = 5_000;

export function showsCameraFrame(video: HTMLVideoElement, stream: MediaStream): boolean {
  const live = stream.getVideoTracks().some((track) => track.readyState === "live");
  return live && video.readyState >= HTMLMediaElement.HAVE_CURRENT_DATA && video.videoWidth > 0 && video.videoHeight > 0;
}

/** Resolves true once the video shows a camera frame, false when none came within the bound. */
export function cameraFrameDelivered(video: HTMLVideoElement, stream: MediaStream, boundMs = FRAME_BOUND_MS): Promise<boolean> {
  if (showsCameraFrame(video, stream)) return Promise.resolve(true);
  return new Promise((resolve) => {
    const events = ["loadeddata", "resize", "playing"] as const;
    const finish = () => {
      clearTimeout(timer);
      events.forEach((name) => video.removeEventListener(name, check));
      resolve(showsCameraFrame(video, stream));
    };
    const check = () => {
      if (showsCameraFrame(video, stream)) finish();
    };
    const timer = setTimeout(finish, boundMs);
    events.forEach((name) => video.addEventListener(name, check));
  });
}
