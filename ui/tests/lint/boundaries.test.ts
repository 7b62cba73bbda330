// @vitest-environment node
// The import boundaries as the project's lint config enforces them.
import path from "node:path";
import { ESLint } from "eslint";

const eslint = new ESLint({ cwd: path.join(import.meta.dirname, "..", "..") });

async function boundaryErrors(file: string, code: string): Promise<string[]> {
  const [result] = await eslint.lintText(`${code}\nexport {};\n`, { filePath: file });
  return result!.messages
    .filter((message) => message.ruleId === "boundaries/imports" || message.ruleId === "no-restricted-imports")
    .map((message) => message.ruleId!);
}

// Each case runs the whole lint config; a loaded machine needs more than the default wait.
describe("import boundaries", { timeout: 60_000 }, () => {
  it.each([
    ["src/modules/stock/screens/A.tsx", 'import "../../ais/shared/aisData";', ["boundaries/imports"]],
    ["src/modules/ais/docPicker/A.tsx", 'import "../../dms/state/types";', ["boundaries/imports"]],
    ["src/modules/ais/docPicker/A.tsx", 'import "../../dms";', []],
    ["src/modules/ais/docPicker/A.tsx", 'import "../../dms/index";', []],
    ["src/modules/ais/docPicker/A.tsx", 'import "../shared/aisData";', []],
    ["src/modules/stock/screens/A.tsx", 'import "../../../kit/Button";', []],
    ["src/modules/dms/view/A.tsx", 'import "../../../shell/tabs";', []],
    ["src/modules/dms/view/A.tsx", 'import "../../../shell/tabs/InPageTabs";', ["boundaries/imports"]],
    ["src/modules/dms/view/A.tsx", 'import "../../../app/routes";', ["boundaries/imports"]],
    ["src/modules/dms/view/A.tsx", 'import { atom } from "jotai"; void atom;', ["no-restricted-imports"]],
    ["src/shell/layout/A.tsx", 'import "../../modules/dms";', ["boundaries/imports"]],
    ["src/shell/layout/A.tsx", 'void import("../../app/routes");', ["boundaries/imports"]],
    ["src/shell/layout/A.tsx", 'import "../../kit/Portal";', []],
    ["src/kit/A.tsx", 'import "../modules/ais";', ["boundaries/imports"]],
    ["src/settings/A.tsx", 'import "../modules/ais/stores";', ["boundaries/imports"]],
    ["src/app/A.tsx", 'import "../modules/ais/stores";', ["boundaries/imports"]],
    ["src/app/A.tsx", 'import "../modules/ais";', []],
  ])("%s: %s", async (file, code, errors) => {
    expect(await boundaryErrors(file, code)).toEqual(errors);
  });
});
