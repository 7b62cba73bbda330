// The live camera of the capture step: only the newest request's stream is ever live, and every
// track stops when the step goes or the window hides (sign-out hides the main window).
import { useEffect, useRef, useState } from "react";

export interface CameraInput {
  deviceId: string;
  label: string;
}

function stopAll(stream: MediaStream | null) {
  stream?.getTracks().forEach((track) => track.stop());
}

function usePageVisible(): boolean {
  const [visible, setVisible] = useState(() => document.visibilityState !== "hidden");
  useEffect(() => {
    const update = () => setVisible(document.visibilityState !== "hidden");
    document.addEventListener("visibilitychange", update);
    return () => document.removeEventListener("visibilitychange", update);
  }, []);
  return visible;
}

export function useCamera(requestedDevice: string | null) {
  const visible = usePageVisible();
  const [stream, setStream] = useState<MediaStream | null>(null);
  // The request that failed; a newer request has not failed (yet).
  const [failedFor, setFailedFor] = useState<string | null>(null);
  const request = `${requestedDevice ?? ""}`;
  const [inputs, setInputs] = useState<CameraInput[]>([]);
  const [openDevice, setOpenDevice] = useState<string | null>(null);
  const listed = useRef(false);

  useEffect(() => {
    if (!visible) return;
    let live = true;
    let opened: MediaStream | null = null;
    const video: MediaTrackConstraints = {
      width: { ideal: 4096 },
      height: { ideal: 2160 },
      ...(requestedDevice ? { deviceId: { exact: requestedDevice } } : { facingMode: { ideal: "environment" } }),
    };
    const media = navigator.mediaDevices;
    const opening = media ? media.getUserMedia({ video, audio: false }) : Promise.reject(new Error("no camera support"));
    opening
      .then(async (next) => {
        if (!live) return stopAll(next);
        opened = next;
        setStream(next);
        const device = next.getVideoTracks()[0]?.getSettings().deviceId ?? null;
        setOpenDevice(device);
        // Device ids stay hidden until a stream has been granted.
        if (!listed.current) {
          listed.current = true;
          const devices = await navigator.mediaDevices.enumerateDevices().catch(() => []);
          if (live) setInputs(devices.filter((d) => d.kind === "videoinput" && d.deviceId).map((d) => ({ deviceId: d.deviceId, label: d.label })));
        }
      })
      .catch(() => {
        if (live) setFailedFor(request);
      });
    return () => {
      live = false;
      stopAll(opened);
      setStream(null);
    };
  }, [requestedDevice, request, visible]);

  const chosen = requestedDevice ?? (inputs.some((input) => input.deviceId === openDevice) ? openDevice : (inputs[0]?.deviceId ?? null));
  return { stream, failed: failedFor === request && !stream, inputs, chosen, stop: () => stopAll(stream) };
}
