// Starts loading OpenCV when the scan page opens, and says whether it is still on its way.
import { useEffect, useState } from "react";
import { loadOpenCv } from "../scan/loadOpenCv";
import { openCv } from "../scan/opencv";

export function useCameraToolsLoading(): boolean {
  const [loading, setLoading] = useState(() => openCv() === null);
  useEffect(() => {
    let mounted = true;
    void loadOpenCv().then(() => mounted && setLoading(false));
    return () => {
      mounted = false;
    };
  }, []);
  return loading;
}
