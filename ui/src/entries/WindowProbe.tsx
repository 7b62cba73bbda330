// Stand-in content of a window until its real page lands: names the window and checks the bridge.
import { useEffect, useState } from "react";
import { invoke } from "../bridge";

export function WindowProbe({ label }: { label: string }) {
  const [bridge, setBridge] = useState("checking bridge…");
  useEffect(() => {
    invoke("get_token").then(
      () => setBridge("bridge works"),
      (error: unknown) => setBridge(`bridge failed: ${String(error)}`),
    );
  }, []);
  return (
    <main>
      <h1>{label}</h1>
      <p data-testid="bridge-status">{bridge}</p>
    </main>
  );
}
