import "@testing-library/jest-dom/vitest";
import { configure } from "@testing-library/react";

// Lazily loaded pages can take over the default second when every test file runs at once.
configure({ asyncUtilTimeout: 5000 });
