-- Neovim's own LSP client driving quilmar-lsp, headless: the buffer is edited (so that
-- incremental changes reach the server), "house" is hovered with vim.lsp.buf.hover and
-- the floating window must show its French row, then vim.lsp.buf.code_action is taken
-- with "Replace with French: maison" chosen, and the buffer must hold the translation.
-- QUILMAR_LSP and QUILMAR_DCT name the server and its dictionary; the test ends with
-- status 0 when all holds, else 1 with the reason on standard error.
vim.o.swapfile = false
vim.o.shadafile = 'NONE'

local function finish(problem)
  if problem then
    io.stderr:write('neovim test: ' .. problem .. '\n')
    vim.cmd('cquit 1')
  else
    vim.cmd('qall!')
  end
end

local function wait_for(what, condition)
  if not vim.wait(10000, condition, 20) then finish('timed out waiting for ' .. what) end
end

local function run()
  local buf = vim.api.nvim_get_current_buf()
  vim.api.nvim_buf_set_lines(buf, 0, -1, false, { 'Notes', 'The old house by the river.' })
  local client_id = vim.lsp.start_client({
    name = 'quilmar',
    cmd = { os.getenv('QUILMAR_LSP'), '--dict', os.getenv('QUILMAR_DCT') },
    init_options = { source = 'any', prompt = 'English' },
    root_dir = vim.fn.getcwd(),
  })
  if not client_id then return finish('the client did not start') end
  vim.lsp.buf_attach_client(buf, client_id)
  wait_for('initialisation', function()
    local client = vim.lsp.get_client_by_id(client_id)
    return client ~= nil and client.initialized
  end)

  -- An edit before the word moves it: the server must follow the change.
  vim.api.nvim_buf_set_lines(buf, 0, 1, false, { '# My notes', '' })
  vim.api.nvim_win_set_cursor(0, { 3, 9 })  -- on "house" of line 3
  if vim.fn.expand('<cword>') ~= 'house' then return finish('the cursor is not on house') end

  vim.lsp.buf.hover()
  local hover_lines
  wait_for('the hover window', function()
    for _, win in ipairs(vim.api.nvim_list_wins()) do
      if vim.api.nvim_win_get_config(win).relative ~= '' then
        hover_lines = vim.api.nvim_buf_get_lines(vim.api.nvim_win_get_buf(win), 0, -1, false)
        return true
      end
    end
    return false
  end)
  local hover = table.concat(hover_lines, '\n')
  if not hover:find('French: **maison**', 1, true) then return finish('the hover lacks maison:\n' .. hover) end
  if not hover:find('Result 1 of', 1, true) then return finish('the hover lacks "Result 1 of":\n' .. hover) end
  vim.api.nvim_set_current_win(vim.fn.bufwinid(buf))
  for _, win in ipairs(vim.api.nvim_list_wins()) do
    if vim.api.nvim_win_get_config(win).relative ~= '' then vim.api.nvim_win_close(win, true) end
  end
  vim.api.nvim_win_set_cursor(0, { 3, 9 })

  -- The code action menu answers with the French replacement.
  local offered = {}
  vim.ui.select = function(items, opts, on_choice)
    for i, item in ipairs(items) do
      local title = opts.format_item and opts.format_item(item) or tostring(item)
      table.insert(offered, title)
      if title:find('Replace with French: maison', 1, true) then return on_choice(item, i) end
    end
    on_choice(nil, nil)
  end
  vim.lsp.buf.code_action()
  wait_for('the replacement', function()
    return vim.api.nvim_buf_get_lines(buf, 2, 3, false)[1] ~= 'The old house by the river.'
  end)
  local line = vim.api.nvim_buf_get_lines(buf, 2, 3, false)[1]
  if line ~= 'The old maison by the river.' then
    return finish('the line reads "' .. line .. '" (offered: ' .. table.concat(offered, '; ') .. ')')
  end
  finish(nil)
end

vim.schedule(function()
  local ok, problem = pcall(run)
  if not ok then finish(tostring(problem)) end
end)
