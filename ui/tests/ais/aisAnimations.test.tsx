import { render } from "@testing-library/react";
import { AisAnimations } from "../../src/modules/ais/shared/AisAnimations";

it("AisAnimations adds one animation style however often it mounts, and no font sheet of its own", () => {
  const first = render(<AisAnimations />);
  render(
    <>
      <AisAnimations />
      <AisAnimations />
    </>,
  );
  first.unmount();
  expect(document.head.querySelectorAll('link[rel="stylesheet"]')).toHaveLength(0);
  expect(document.head.querySelectorAll("#ais-kf")).toHaveLength(1);
  expect(document.getElementById("ais-kf")!.textContent).toContain("@keyframes fadeUp");
});
