import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cameraFrameDelivered, FRAME_BOUND_MS, showsCameraFrame } from "../../src/modules/dms/capture/wizard/cameraFrame";

// A video element and its stream as far as a capture looks at them.
function camera({ readyState = 4, width = 1280, height = 720, track = "live" as MediaStreamTrackState } = {}) {
  const video = Object.assign(new EventTarget(), { readyState, videoWidth: width, videoHeight: height }) as unknown as HTMLVideoElement;
  const stream = { getVideoTracks: () => [{ readyState: track }] } as unknown as MediaStream;
  return { video, stream };
}

describe("a camera frame to capture", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it.each([
    ["a playing camera", {}, true],
    ["no frame yet", { readyState: 1 }, false],
    ["a frame of no size", { width: 0, height: 0 }, false],
    ["stopped tracks (a second press after the first capture)", { track: "ended" as const }, false],
  ])("%s: %s", (_name, state, shows) => {
    const { video, stream } = camera(state);
    expect(showsCameraFrame(video, stream)).toBe(shows);
  });

  it("waits for the first frame the camera delivers", async () => {
    const { video, stream } = camera({ readyState: 0, width: 0, height: 0 });
    const delivered = cameraFrameDelivered(video, stream);
    Object.assign(video, { readyState: 2, videoWidth: 1920, videoHeight: 1080 });
    video.dispatchEvent(new Event("loadeddata"));
    expect(await delivered).toBe(true);
  });

  it("gives up on a camera that sends nothing within the bound", async () => {
    const { video, stream } = camera({ readyState: 0, width: 0, height: 0 });
    const delivered = cameraFrameDelivered(video, stream);
    await vi.advanceTimersByTimeAsync(FRAME_BOUND_MS);
    expect(await delivered).toBe(false);
  });
});
