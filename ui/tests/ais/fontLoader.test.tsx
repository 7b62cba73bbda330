import { render } from "@testing-library/react";
import { FontLoader } from "../../src/modules/ais/shared/FontLoader";

it("FontLoader adds one font sheet and one animation style, however often it mounts", () => {
  const first = render(<FontLoader />);
  render(
    <>
      <FontLoader />
      <FontLoader />
    </>,
  );
  first.unmount();
  const sheets = Array.from(document.head.querySelectorAll('link[rel="stylesheet"]'));
  expect(sheets).toHaveLength(1);
  expect(document.head.querySelectorAll("#ais-kf")).toHaveLength(1);
  expect(document.getElementById("ais-kf")!.textContent).toContain("@keyframes fadeUp");
});
